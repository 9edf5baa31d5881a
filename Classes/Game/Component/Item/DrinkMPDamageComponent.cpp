/*
 * Takes MP by handing the parameter name, the loss and the message number to LowerParameter, which
 * gets the actor's index, so no drinker is looked up here.
 */
#include "Game/Component/Item/DrinkMPDamageComponent.h"

#include "Game/Component/Item/ItemEffects.h"

const std::string DrinkMPDamageComponent::COMPONENT_NAME =
    RegisterItemComponent<DrinkMPDamageComponent>("DrinkMPDamage");

DrinkMPDamageComponent::DrinkMPDamageComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_mPDamageValue(readIntParameter(params, "MPDamageValue")) {}

bool DrinkMPDamageComponent::OnDrink(int actorIndex) {
    LowerParameter(actorIndex, "MP", m_mPDamageValue, "34");
    return false;
}
