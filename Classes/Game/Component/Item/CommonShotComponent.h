#pragma once

#include "Game/Component/Item/ItemComponent.h"
#include "Game/TDelegate.h"

// "CommonShot": carries out "SHOT": spends a charge (the amount) and fires a bullet in the shooter's facing.
class CommonShotComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    using ItemComponent::ItemComponent;

    bool OnShot(int actorIndex) override;
    // The bullet fired by the gun ended its flight on that actor (−1: at a wall). The hit effects
    // are the gun's components', looked up by its identifier when the bullet stops.
    static void onBulletDestroyed(const tUUID& gun, int actorIndex);

private:
    TSubscription m_bulletDestroyed; // the last bullet fired
};
