#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "ThrowHitDamage": a thrown item that deals DamageValue to the actor it hits.
class ThrowHitDamageComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    ThrowHitDamageComponent(const tUUID& item, const ValueMap& params);

    bool OnHit(int actorIndex) override;

    int getDamageValue() const { return m_damageValue; }

private:
    int m_damageValue;
};
