/*
 * Puts the SpeedUp status on the drinker, along the same path as DrinkSpeedDown.
 */
#include "Game/Component/Item/DrinkSpeedUpComponent.h"

#include "Game/Component/Item/ItemEffects.h"

const std::string DrinkSpeedUpComponent::COMPONENT_NAME =
    RegisterItemComponent<DrinkSpeedUpComponent>("DrinkSpeedUp");

DrinkSpeedUpComponent::DrinkSpeedUpComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_speedUpTurn(readIntParameter(params, "SpeedUpTurn")) {}

bool DrinkSpeedUpComponent::OnDrink(int actorIndex) {
    // The duration comes from the item's parameters, so drinks can differ in turns without new
    // code.
    AddStatusEffectWithLog(actorIndex, eStatusEffect::SpeedUp, m_speedUpTurn, "25");
    return false;
}
