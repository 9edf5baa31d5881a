#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "Armor": a shield or armour: while worn it adds ArmorDefense plus the item's amount (its bonus) to the
// defence sum.
class ArmorComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    ArmorComponent(const tUUID& item, const ValueMap& params);

    float GetDefenseStrength() const override;

    float getArmorDefense() const { return m_armorDefense; }

private:
    float m_armorDefense;
};
