#include "Game/Component/Item/ShotHitDamageComponent.h"

const std::string ShotHitDamageComponent::COMPONENT_NAME =
    RegisterItemComponent<ShotHitDamageComponent>("ShotHitDamage");

ShotHitDamageComponent::ShotHitDamageComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_damageValue(readIntParameter(params, "DamageValue")) {}
