#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "Weapon": a weapon: while worn it adds WeaponAttack plus the item's amount (its bonus) to the attack sum.
class WeaponComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    WeaponComponent(const tUUID& item, const ValueMap& params);

    float GetAttackStrength() const override;

    float getWeaponAttack() const { return m_weaponAttack; }

private:
    float m_weaponAttack;
};
