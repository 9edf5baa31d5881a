#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "DrinkCurePower": a drink that restores Power to its maximum.
class DrinkCurePowerComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    using ItemComponent::ItemComponent;

    bool OnDrink(int actorIndex) override;
};
