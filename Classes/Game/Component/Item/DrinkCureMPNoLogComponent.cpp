/*
 * Adds MP silently, so the drink can pair this with another effect without a second message.
 */
#include "Game/Component/Item/DrinkCureMPNoLogComponent.h"

#include "Game/Component/Item/ItemEffects.h"
#include "Game/Object/Actor.h"

const std::string DrinkCureMPNoLogComponent::COMPONENT_NAME =
    RegisterItemComponent<DrinkCureMPNoLogComponent>("DrinkCureMPNoLog");

DrinkCureMPNoLogComponent::DrinkCureMPNoLogComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_cureMPValue(readFloatParameter(params, "CureMPValue")) {}

bool DrinkCureMPNoLogComponent::OnDrink(int actorIndex) {
    if (Actor* drinker = FindItemUser(actorIndex, "OnDrink")) {
        // The gap is not measured here: unlike DrinkCureMP, a drinker with full MP gets no higher
        // maximum.
        drinker->UpdateParameterValue("MP", Actor::eParamOperator::Add, m_cureMPValue);
    }
    return false;
}
