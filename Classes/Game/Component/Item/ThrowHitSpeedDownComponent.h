#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "ThrowHitSpeedDown": a thrown item that slows the actor it hits for SpeedDownTurn turns.
class ThrowHitSpeedDownComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    ThrowHitSpeedDownComponent(const tUUID& item, const ValueMap& params);

    bool OnHit(int actorIndex) override;

    int getSpeedDownTurn() const { return m_speedDownTurn; }

private:
    int m_speedDownTurn;
};
