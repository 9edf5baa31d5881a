#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "DrinkSpeedDown": a drink that slows the drinker for SpeedDownTurn turns.
class DrinkSpeedDownComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    DrinkSpeedDownComponent(const tUUID& item, const ValueMap& params);

    bool OnDrink(int actorIndex) override;

    int getSpeedDownTurn() const { return m_speedDownTurn; }

private:
    int m_speedDownTurn;
};
