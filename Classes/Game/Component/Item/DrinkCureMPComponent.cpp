#include "Game/Component/Item/DrinkCureMPComponent.h"

#include "Game/Component/Item/ItemEffects.h"
#include "Game/Object/Actor.h"

const std::string DrinkCureMPComponent::COMPONENT_NAME =
    RegisterItemComponent<DrinkCureMPComponent>("DrinkCureMP");

DrinkCureMPComponent::DrinkCureMPComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_cureMPValue(readFloatParameter(params, "CureMPValue")),
      m_addMaxMP(readFloatParameter(params, "AddMaxMP")) {}

bool DrinkCureMPComponent::OnDrink(int actorIndex) {
    Actor* drinker = FindItemUser(actorIndex, "OnDrink");
    if (!drinker) {
        return false;
    }
    const int mp = static_cast<int>(drinker->GetParameterValue("MP"));
    const int max = static_cast<int>(drinker->GetParameterValue("MaxMP"));
    ValueMap tags = {{"<Self>", drinker->GetActorName()}};
    if (mp == max) {
        RaiseParameterMaximum(*drinker, "MaxMP", "MP", m_addMaxMP);
        tags["<Value>"] = static_cast<int>(m_addMaxMP);
        GetGameManager()->LogMessage("17", tags);
        return false;
    }
    drinker->UpdateParameterValue("MP", Actor::eParamOperator::Add, m_cureMPValue);
    const bool full = static_cast<int>(drinker->GetParameterValue("MP")) == max;
    GetGameManager()->LogMessage(full ? "19" : "18", tags);
    return false;
}
