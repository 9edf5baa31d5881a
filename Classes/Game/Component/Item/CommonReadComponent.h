#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "CommonRead": carries out "READ": the reading's log line, OnRead to the item's effects, the scroll
// consumed.
class CommonReadComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    using ItemComponent::ItemComponent;

    bool OnUse(const std::string& command, int actorIndex) override;
};
