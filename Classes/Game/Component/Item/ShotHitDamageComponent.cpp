/*
 * Passes a bullet's hit to HitForThePlayer with the damage read at construction, and answers false
 * so that the item's later components hear the hit too.
 */
#include "Game/Component/Item/ShotHitDamageComponent.h"

#include "Game/Component/Item/ItemEffects.h"

const std::string ShotHitDamageComponent::COMPONENT_NAME =
    RegisterItemComponent<ShotHitDamageComponent>("ShotHitDamage");

ShotHitDamageComponent::ShotHitDamageComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_damageValue(readIntParameter(params, "DamageValue")) {}

bool ShotHitDamageComponent::OnShotHit(int actorIndex) {
    HitForThePlayer(actorIndex, m_damageValue);
    return false;
}
