#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "DrinkPowerPlus": a drink that gives PowerPlusValue Power, raising the maximum when Power is full.
class DrinkPowerPlusComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    DrinkPowerPlusComponent(const tUUID& item, const ValueMap& params);

    bool OnDrink(int actorIndex) override;

    int getPowerPlusValue() const { return m_powerPlusValue; }

private:
    int m_powerPlusValue;
};
