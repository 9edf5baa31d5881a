/*
 * Heals the drinker or, when no HP is missing, raises the maximum. The gap is measured before the
 * update, because the log line needs it afterwards. OnDrink returns false on every path, so the
 * result does not tell whether the drink healed.
 */
#include "Game/Component/Item/DrinkCureHPComponent.h"

#include "Game/Component/Item/ItemEffects.h"
#include "Game/Object/Actor.h"

const std::string DrinkCureHPComponent::COMPONENT_NAME =
    RegisterItemComponent<DrinkCureHPComponent>("DrinkCureHP");

DrinkCureHPComponent::DrinkCureHPComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_cureHPValue(readFloatParameter(params, "CureHPValue")),
      m_addMaxHP(readFloatParameter(params, "AddMaxHP")) {}

// At full health the maximum rises instead; otherwise the log tells what was actually restored.
bool DrinkCureHPComponent::OnDrink(int actorIndex) {
    Actor* drinker = FindItemUser(actorIndex, "OnDrink");
    if (!drinker) {
        return false;
    }
    const int missing = MissingAmount(*drinker, "HP", "MaxHP");
    if (missing == 0) {
        RaiseParameterMaximum(*drinker, "HP", "MaxHP", m_addMaxHP, "11");
        return false;
    }
    // The whole CureHPValue is passed on, even if it exceeds the gap; only the logged number is
    // limited.
    drinker->UpdateParameterValue("HP", Actor::eParamOperator::Add, m_cureHPValue);
    // With 30 missing, a cure of 50 logs 30 and a cure of 12.5 logs 12, as the cast drops the
    // fraction.
    const int restored =
        m_cureHPValue > static_cast<float>(missing) ? missing : static_cast<int>(m_cureHPValue);
    GetGameManager()->LogMessage("10", {{"<Self>", drinker->GetActorName()}, {"<Value>", restored}});
    return false;
}
