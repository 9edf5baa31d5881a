/*
 * Passes a thrown item's hit to HitForThePlayer with the damage read at construction, and answers
 * false so that later components can add their own effects.
 */
#include "Game/Component/Item/ThrowHitDamageComponent.h"

#include "Game/Component/Item/ItemEffects.h"

const std::string ThrowHitDamageComponent::COMPONENT_NAME =
    RegisterItemComponent<ThrowHitDamageComponent>("ThrowHitDamage");

ThrowHitDamageComponent::ThrowHitDamageComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_damageValue(readIntParameter(params, "DamageValue")) {}

bool ThrowHitDamageComponent::OnHit(int actorIndex) {
    HitForThePlayer(actorIndex, m_damageValue);
    return false;
}
