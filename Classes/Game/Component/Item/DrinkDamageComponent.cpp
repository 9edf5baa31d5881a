#include "Game/Component/Item/DrinkDamageComponent.h"

const std::string DrinkDamageComponent::COMPONENT_NAME =
    RegisterItemComponent<DrinkDamageComponent>("DrinkDamage");

DrinkDamageComponent::DrinkDamageComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_damageValue(readIntParameter(params, "DamageValue")) {}
