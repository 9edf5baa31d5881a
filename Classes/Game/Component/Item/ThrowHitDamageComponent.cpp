#include "Game/Component/Item/ThrowHitDamageComponent.h"

const std::string ThrowHitDamageComponent::COMPONENT_NAME =
    RegisterItemComponent<ThrowHitDamageComponent>("ThrowHitDamage");

ThrowHitDamageComponent::ThrowHitDamageComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_damageValue(readIntParameter(params, "DamageValue")) {}
