#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "CommonShot": carries out "SHOT": spends a charge (the amount) and fires a bullet in the shooter's facing.
// Its effect comes with the item commands.
class CommonShotComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    using ItemComponent::ItemComponent;
};
