#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "ThrowHitPowerUp": a thrown item that strengthens the actor it hits for PowerUpTurn turns. Its effect comes
// with the item commands.
class ThrowHitPowerUpComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    ThrowHitPowerUpComponent(const tUUID& item, const ValueMap& params);

    int getPowerUpTurn() const { return m_powerUpTurn; }

private:
    int m_powerUpTurn;
};
