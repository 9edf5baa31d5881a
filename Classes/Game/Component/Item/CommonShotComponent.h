#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "CommonShot": carries out "SHOT": spends a charge (the amount) and fires a bullet in the shooter's facing.
class CommonShotComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    using ItemComponent::ItemComponent;

    bool OnShot(int actorIndex) override;
    // The bullet fired by the gun ended its flight on that actor (−1: at a wall). By the gun's
    // identifier rather than the component, which goes with the gun should the gun go first.
    static void onBulletDestroyed(const tUUID& gun, int actorIndex);
};
