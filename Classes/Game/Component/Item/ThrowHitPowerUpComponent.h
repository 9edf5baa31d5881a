#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "ThrowHitPowerUp": a thrown item that strengthens the actor it hits for PowerUpTurn turns.
class ThrowHitPowerUpComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    ThrowHitPowerUpComponent(const tUUID& item, const ValueMap& params);

    bool OnHit(int actorIndex) override;

    int getPowerUpTurn() const { return m_powerUpTurn; }

private:
    int m_powerUpTurn;
};
