#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "DrinkCureHP": a drink that restores CureHPValue HP, or raises the maximum by AddMaxHP at full health.
class DrinkCureHPComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    DrinkCureHPComponent(const tUUID& item, const ValueMap& params);

    bool OnDrink(int actorIndex) override;

    float getCureHPValue() const { return m_cureHPValue; }
    float getAddMaxHP() const { return m_addMaxHP; }

private:
    float m_cureHPValue;
    float m_addMaxHP;
};
