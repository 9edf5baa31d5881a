/*
 * Declares the drink effect that costs Power, with its loss fixed at construction.
 */
#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "DrinkPowerMinus": a drink that takes PowerMinusValue Power.
class DrinkPowerMinusComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    DrinkPowerMinusComponent(const tUUID& item, const ValueMap& params);

    bool OnDrink(int actorIndex) override;

    int getPowerMinusValue() const { return m_powerMinusValue; }

private:
    // Read from "PowerMinusValue"; a positive number means a loss.
    int m_powerMinusValue;
};
