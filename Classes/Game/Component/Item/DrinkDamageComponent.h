#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "DrinkDamage": a drink that hurts the drinker by DamageValue. Its effect comes with the item commands.
class DrinkDamageComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    DrinkDamageComponent(const tUUID& item, const ValueMap& params);

    int getDamageValue() const { return m_damageValue; }

private:
    int m_damageValue;
};
