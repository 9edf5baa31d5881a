#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "DrinkDamage": a drink that hurts the drinker by DamageValue.
class DrinkDamageComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    DrinkDamageComponent(const tUUID& item, const ValueMap& params);

    bool OnDrink(int actorIndex) override;

    int getDamageValue() const { return m_damageValue; }

private:
    int m_damageValue;
};
