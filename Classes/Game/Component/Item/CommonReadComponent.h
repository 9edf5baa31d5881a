#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "CommonRead": carries out "READ": the reading's log line, OnRead to the item's effects, the scroll
// consumed. Its effect comes with the item commands.
class CommonReadComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    using ItemComponent::ItemComponent;
};
