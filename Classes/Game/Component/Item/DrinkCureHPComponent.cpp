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
    const int hp = static_cast<int>(drinker->GetParameterValue("HP"));
    const int max = static_cast<int>(drinker->GetParameterValue("MaxHP"));
    ValueMap tags = {{"<Self>", drinker->GetActorName()}};
    if (hp == max) {
        RaiseParameterMaximum(*drinker, "MaxHP", "HP", m_addMaxHP);
        tags["<Value>"] = static_cast<int>(m_addMaxHP);
        GetGameManager()->LogMessage("11", tags);
    } else {
        drinker->UpdateParameterValue("HP", Actor::eParamOperator::Add, m_cureHPValue);
        tags["<Value>"] =
            m_cureHPValue > static_cast<float>(max - hp) ? max - hp : static_cast<int>(m_cureHPValue);
        GetGameManager()->LogMessage("10", tags);
    }
    return false;
}
