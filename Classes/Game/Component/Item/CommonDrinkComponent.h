#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "CommonDrink": carries out "DRINK": the drink's log line, OnDrink to the item's effects, the item consumed.
class CommonDrinkComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    using ItemComponent::ItemComponent;

    bool OnUse(const std::string& command, int actorIndex) override;
};
