#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "ShotHitDamage": a bullet that deals DamageValue to the actor it hits.
class ShotHitDamageComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    ShotHitDamageComponent(const tUUID& item, const ValueMap& params);

    bool OnShotHit(int actorIndex) override;

    int getDamageValue() const { return m_damageValue; }

private:
    int m_damageValue;
};
