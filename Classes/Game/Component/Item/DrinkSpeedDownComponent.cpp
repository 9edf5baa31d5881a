/*
 * Puts the SpeedDown status on the drinker for a number of turns read from the item.
 */
#include "Game/Component/Item/DrinkSpeedDownComponent.h"

#include "Game/Component/Item/ItemEffects.h"

const std::string DrinkSpeedDownComponent::COMPONENT_NAME =
    RegisterItemComponent<DrinkSpeedDownComponent>("DrinkSpeedDown");

DrinkSpeedDownComponent::DrinkSpeedDownComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_speedDownTurn(readIntParameter(params, "SpeedDownTurn")) {}

bool DrinkSpeedDownComponent::OnDrink(int actorIndex) {
    // One call covers both the status and its message; OnDrink returns false whatever comes of it.
    AddStatusEffectWithLog(actorIndex, eStatusEffect::SpeedDown, m_speedDownTurn, "26");
    return false;
}
