#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "CommonDrink": carries out "DRINK": the drink's log line, OnDrink to the item's effects, the item consumed.
// Its effect comes with the item commands.
class CommonDrinkComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    using ItemComponent::ItemComponent;
};
