/*
 * Restores MP or, when none is missing, raises the maximum. The log names no amount; it chooses
 * between two messages by whether the cure filled the gap.
 */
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
    if (MissingAmount(*drinker, "MP", "MaxMP") == 0) {
        RaiseParameterMaximum(*drinker, "MP", "MaxMP", m_addMaxMP, "17");
        // Leaving here keeps the cure from being added on top of the raised maximum.
        return false;
    }
    drinker->UpdateParameterValue("MP", Actor::eParamOperator::Add, m_cureMPValue);
    // Measured again after the update: with 10 missing, a cure of 4 leaves 6 and selects "18".
    const bool full = MissingAmount(*drinker, "MP", "MaxMP") == 0;
    GetGameManager()->LogMessage(full ? "19" : "18", {{"<Self>", drinker->GetActorName()}});
    return false;
}
