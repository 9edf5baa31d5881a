#pragma once

#include "Game/Component/Item/ItemComponent.h"
#include "Game/tUUID.h"

#include <memory>
#include <string>
#include <vector>

// One live item: in an inventory, on the floor or in flight. The game manager's registry holds one
// record per item; inventories and the floor hold only its identifier.
//
// Copies (GetItem hands out copies) share the components. The registry lets go of them when the
// item is removed; a copy still in use, such as the one a dispatch runs on, keeps them alive until
// it is gone, so a component may remove its own item while it handles an event.
struct tItemObjectData {
    tUUID uuid;
    std::string itemId; // the tItemData ID of the item's kind
    int amount = 0;     // stack size, charges left or equipment bonus, by the kind's components
    int extraValue = 0; // carried along; no rule reads it
    std::vector<std::shared_ptr<ItemComponent>> components; // in the kind's ComponentNames order

    // Delivers one event to the components in order until one answers true. Returns whether one
    // did, so that a caller can end an action that nobody carried out.
    template <typename Method, typename... Args> bool CallMethod(Method method, Args&&... args) const {
        for (const std::shared_ptr<ItemComponent>& component : components) {
            if (component && ((*component).*method)(args...)) {
                return true;
            }
        }
        return false;
    }
};
