#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "ShotHitSpeedDown": a bullet that slows the actor it hits for SpeedDownTurn turns. Its effect comes with
// the item commands.
class ShotHitSpeedDownComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    ShotHitSpeedDownComponent(const tUUID& item, const ValueMap& params);

    int getSpeedDownTurn() const { return m_speedDownTurn; }

private:
    int m_speedDownTurn;
};
