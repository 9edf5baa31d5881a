#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "ThrowHitSpeedUp": a thrown item that hastens the actor it hits for SpeedUpTurn turns.
class ThrowHitSpeedUpComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    ThrowHitSpeedUpComponent(const tUUID& item, const ValueMap& params);

    bool OnHit(int actorIndex) override;

    int getSpeedUpTurn() const { return m_speedUpTurn; }

private:
    int m_speedUpTurn;
};
