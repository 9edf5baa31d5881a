/*
 * Registers the armour component and works out its share of the defence sum.
 */
#include "Game/Component/Item/ArmorComponent.h"

const std::string ArmorComponent::COMPONENT_NAME = RegisterItemComponent<ArmorComponent>("Armor");

ArmorComponent::ArmorComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_armorDefense(readFloatParameter(params, "ArmorDefense")) {}

float ArmorComponent::GetDefenseStrength() const {
    // ArmorDefense 5 with an amount of 2 gives 7; the amount is read at each call.
    return m_armorDefense + static_cast<float>(getItemAmount());
}
