#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "DrinkPowerMinus": a drink that takes PowerMinusValue Power. Its effect comes with the item commands.
class DrinkPowerMinusComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    DrinkPowerMinusComponent(const tUUID& item, const ValueMap& params);

    int getPowerMinusValue() const { return m_powerMinusValue; }

private:
    int m_powerMinusValue;
};
