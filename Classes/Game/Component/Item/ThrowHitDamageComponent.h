#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "ThrowHitDamage": a thrown item that deals DamageValue to the actor it hits. Its effect comes with the item
// commands.
class ThrowHitDamageComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    ThrowHitDamageComponent(const tUUID& item, const ValueMap& params);

    int getDamageValue() const { return m_damageValue; }

private:
    int m_damageValue;
};
