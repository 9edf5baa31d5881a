#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "ShotHitSpeedUp": a bullet that hastens the actor it hits for SpeedUpTurn turns.
class ShotHitSpeedUpComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    ShotHitSpeedUpComponent(const tUUID& item, const ValueMap& params);

    bool OnShotHit(int actorIndex) override;

    int getSpeedUpTurn() const { return m_speedUpTurn; }

private:
    int m_speedUpTurn;
};
