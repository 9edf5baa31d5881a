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
    const int power = static_cast<int>(drinker->GetParameterValue("Power"));
    const int max = static_cast<int>(drinker->GetParameterValue("MaxPower"));
    const float amount = static_cast<float>(m_powerPlusValue);
    ValueMap tags = {{"<Self>", drinker->GetActorName()}};
    if (power == max) {
        RaiseParameterMaximum(*drinker, "MaxPower", "Power", amount);
        tags["<Value>"] = m_powerPlusValue;
        GetGameManager()->LogMessage("22", tags);
    } else {
        drinker->UpdateParameterValue("Power", Actor::eParamOperator::Add, amount);
        tags["<Value>"] = std::min(max - power, m_powerPlusValue);
        GetGameManager()->LogMessage("23", tags);
    }
    return false;
}
