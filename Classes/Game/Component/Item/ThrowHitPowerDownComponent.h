#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "ThrowHitPowerDown": a thrown item that weakens the actor it hits for PowerDownTurn turns.
class ThrowHitPowerDownComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    ThrowHitPowerDownComponent(const tUUID& item, const ValueMap& params);

    bool OnHit(int actorIndex) override;

    int getPowerDownTurn() const { return m_powerDownTurn; }

private:
    int m_powerDownTurn;
};
