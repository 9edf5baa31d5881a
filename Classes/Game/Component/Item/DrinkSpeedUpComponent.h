#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "DrinkSpeedUp": a drink that hastens the drinker for SpeedUpTurn turns.
class DrinkSpeedUpComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    DrinkSpeedUpComponent(const tUUID& item, const ValueMap& params);

    bool OnDrink(int actorIndex) override;

    int getSpeedUpTurn() const { return m_speedUpTurn; }

private:
    int m_speedUpTurn;
};
