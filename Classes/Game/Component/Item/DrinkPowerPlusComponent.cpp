/*
 * Gives Power or, when none is missing, raises the maximum; PowerPlusValue serves as the amount in
 * both cases. The gap is taken before the update, because afterwards it would no longer show how
 * much was restored.
 */
#include "Game/Component/Item/DrinkPowerPlusComponent.h"

#include "Game/Component/Item/ItemEffects.h"
#include "Game/Object/Actor.h"

#include <algorithm>

const std::string DrinkPowerPlusComponent::COMPONENT_NAME =
    RegisterItemComponent<DrinkPowerPlusComponent>("DrinkPowerPlus");

DrinkPowerPlusComponent::DrinkPowerPlusComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_powerPlusValue(readIntParameter(params, "PowerPlusValue")) {}

// At full Power the maximum rises; otherwise the log tells what was actually restored.
bool DrinkPowerPlusComponent::OnDrink(int actorIndex) {
    Actor* drinker = FindItemUser(actorIndex, "OnDrink");
    if (!drinker) {
        return false;
    }
    const int missing = MissingAmount(*drinker, "Power", "MaxPower");
    if (missing == 0) {
        RaiseParameterMaximum(*drinker, "Power", "MaxPower", static_cast<float>(m_powerPlusValue), "22");
        return false;
    }
    // The full value is handed over here; only the log line below is limited to the gap.
    drinker->UpdateParameterValue("Power", Actor::eParamOperator::Add, static_cast<float>(m_powerPlusValue));
    // With 8 missing, a value of 20 logs 8 and a value of 5 logs 5.
    GetGameManager()->LogMessage(
        "23", {{"<Self>", drinker->GetActorName()}, {"<Value>", std::min(missing, m_powerPlusValue)}});
    return false;
}
