#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "ShotHitSpeedDown": a bullet that slows the actor it hits for SpeedDownTurn turns.
class ShotHitSpeedDownComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    ShotHitSpeedDownComponent(const tUUID& item, const ValueMap& params);

    bool OnShotHit(int actorIndex) override;

    int getSpeedDownTurn() const { return m_speedDownTurn; }

private:
    int m_speedDownTurn;
};
