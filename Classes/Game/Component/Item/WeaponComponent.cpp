/*
 * Adds the item's current amount to its fixed WeaponAttack at each call: an attack of 5 with
 * amount 2 gives 7.
 */
#include "Game/Component/Item/WeaponComponent.h"

const std::string WeaponComponent::COMPONENT_NAME = RegisterItemComponent<WeaponComponent>("Weapon");

WeaponComponent::WeaponComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_weaponAttack(readFloatParameter(params, "WeaponAttack")) {}

float WeaponComponent::GetAttackStrength() const {
    return m_weaponAttack + static_cast<float>(getItemAmount());
}
