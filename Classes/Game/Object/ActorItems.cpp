/*
 * Carries out what an actor does with items: wearing, putting down, picking up, exchanging,
 * throwing, shooting and using them. m_inventory holds what is carried and worn, the Map what lies
 * on the floor, and the GameManager looks up item data; a change to the inventory is followed by
 * the inventory event. Putting down, picking up and exchanging end the action themselves through
 * finishActionAfter, while throwing, shooting and using end it here just when no item component
 * takes the call.
 */
#include "Game/Object/Actor.h"

#include "Engine/Core/Log.h"
#include "Game/GameFunctions.h"
#include "Game/Object/GameManager.h"
#include "Game/Object/Map.h"

#include <algorithm>

namespace {

// An item type whose items pile up on one slot (darts).
const char* const kStackableType = "3";

// A missing manager also gives null, so a caller that has got a map may use the manager without
// checking it again.
Map* floorMap(const GameManager* manager) {
    return manager ? manager->GetMapInstance() : nullptr;
}

} // namespace

void Actor::raiseInventoryChanged() const {
    if (GameManager* manager = GetGameManager()) {
        manager->InventoryChangedEvent(m_index);
    }
}

// --- Slots ---

void Actor::AddItem(const tUUID& item) {
    // The event follows only when the inventory reports a change; a refused item raises nothing.
    if (m_inventory.Add(item)) {
        raiseInventoryChanged();
    }
}

void Actor::RemoveItem(const tUUID& item) {
    if (m_inventory.Remove(item)) {
        raiseInventoryChanged();
    }
}

void Actor::SwapItem(const tUUID& held, const tUUID& replacement) {
    if (m_inventory.Swap(held, replacement)) {
        raiseInventoryChanged();
    }
}

// --- Equipment ---

// Only a held item of a known kind can be worn: one lying elsewhere would lend its strength from
// across the floor.
void Actor::EquipItem(const tUUID& item, bool log) {
    GameManager* manager = GetGameManager();
    tItemData kind;
    if (item == tUUID() || !manager || !hasItem(item) || !manager->FindItemDataByUUID(kind, item)) {
        engine::logAssert("EquipItem", "\"%s\" is no item \"%s\" carries", item().c_str(),
                          getCharacterId().c_str());
        return;
    }
    // One item of a type is worn at a time, so the old one comes off first, with its own OnUnequip
    // call and event. A replacement therefore raises the event twice.
    const tUUID sameType = m_inventory.EquippedOfSameType(item);
    if (sameType != tUUID()) {
        UnequipItem(sameType, log);
    }
    if (log) {
        manager->LogMessage("14", {{"<ItemName>", kind.DisplayName}});
    }
    tItemObjectData data;
    // OnEquip runs before PutOn, so the component is called while the item is not yet listed as
    // worn. An item without object data is still put on.
    if (manager->GetItem(data, item)) {
        data.CallMethod(&ItemComponent::OnEquip, m_index);
    }
    m_inventory.PutOn(item);
    raiseInventoryChanged();
}

void Actor::UnequipItem(const tUUID& item, bool log) {
    if (item == tUUID()) {
        engine::logAssert("UnequipItem", "no item given to \"%s\"", getCharacterId().c_str());
        return;
    }
    // Leaving quietly here lets PutItem, ThrowItem and the floor SwapItem call this without first
    // asking whether the item is worn.
    if (!IsEquippedItem(item)) {
        return;
    }
    GameManager* manager = GetGameManager();
    tItemData kind;
    if (log && manager && manager->FindItemDataByUUID(kind, item)) {
        manager->LogMessage("15", {{"<ItemName>", kind.DisplayName}});
    }
    tItemObjectData data;
    // OnUnequip runs before TakeOff, while the item is still listed as worn. Without a manager
    // that call is skipped, but the item still comes off.
    if (manager && manager->GetItem(data, item)) {
        data.CallMethod(&ItemComponent::OnUnequip, m_index);
    }
    m_inventory.TakeOff(item);
    raiseInventoryChanged();
}

// The caller chooses the figure by passing a member function of ItemComponent, which is summed
// over the components of the worn items: components giving 3, 0 and 2 make 5. A worn item without
// object data adds nothing.
float Actor::equipmentStrength(float (ItemComponent::*strength)() const) const {
    const std::vector<tUUID>& equipped = m_inventory.Equipped();
    const GameManager* manager = equipped.empty() ? nullptr : GetGameManager();
    float sum = 0.0f;
    for (const tUUID& worn : equipped) {
        tItemObjectData data;
        if (!manager || !manager->GetItem(data, worn)) {
            continue;
        }
        for (const std::shared_ptr<ItemComponent>& component : data.components) {
            sum += ((*component).*strength)();
        }
    }
    return sum;
}

// --- Item actions ---

// Only a held item goes down: putting down one that is not carried would lay it on the floor a
// second time.
void Actor::PutItem(const tUUID& item) {
    GameManager* manager = GetGameManager();
    Map* map = floorMap(manager);
    tItemObjectData data;
    tMapItemData lying;
    if (!map || !manager->GetItem(data, item) || !hasItem(item)) {
        engine::logAssert("PutItem", "\"%s\" is no item \"%s\" carries", item().c_str(),
                          getCharacterId().c_str());
    } else if (!map->GetItem(lying, m_currentIndex)) {
        // Reached when the actor's cell holds no item; on an occupied cell nothing moves, yet the
        // action still ends. The item is taken off before it leaves its slot, so OnUnequip runs
        // while it is still carried.
        UnequipItem(item, false);
        RemoveItem(item);
        map->AddItem(item, m_currentIndex);
        // RemoveItem raised the event before the item reached the floor; this one comes once it
        // lies there.
        raiseInventoryChanged();
        tItemData kind;
        if (manager->FindItemDataByUUID(kind, item)) {
            manager->LogMessage("3", {{"<ItemName>", kind.DisplayName}});
        }
    }
    finishActionAfter(0.0f);
}

void Actor::PickUpItem(const tUUID& item) {
    pickUpItem(item);
    finishActionAfter(0.0f);
}

// Only a held item is exchanged: otherwise the floor item would leave the floor for a slot that
// does not exist, and be lost.
void Actor::SwapItem(const tUUID& item) {
    GameManager* manager = GetGameManager();
    Map* map = floorMap(manager);
    tMapItemData lying;
    // With no item on the actor's cell nothing is exchanged or logged, and the action just ends.
    if (map && map->GetItem(lying, m_currentIndex)) {
        if (!hasItem(item)) {
            engine::logAssert("SwapItem", "\"%s\" is no item \"%s\" carries", item().c_str(),
                              getCharacterId().c_str());
        } else {
            // Where the floor item lies now: one that was thrown or fell has moved off the cell it
            // was first put on.
            const Vec2i cell = Map::CellOfItem(lying);
            // The floor item leaves the map first, so its cell is free when the carried one is
            // laid there. The two-argument SwapItem called next changes the slots alone.
            map->RemoveItem(lying.uuid);
            SwapItem(item, lying.uuid);
            map->AddItem(item, cell);
            UnequipItem(item, false);
            tItemData put;
            tItemData picked;
            if (manager->FindItemDataByUUID(put, item) && manager->FindItemDataByUUID(picked, lying.uuid)) {
                manager->LogMessage("5",
                                    {{"<PutItem>", put.DisplayName}, {"<PickupItem>", picked.DisplayName}});
            }
        }
    }
    finishActionAfter(0.0f);
}

// Ends the action when an item call found no taker, so that the actor is not left in an action
// that nothing finishes. The operation name goes into the log line to tell the callers apart.
void Actor::finishUnhandledItemAction(const char* operation, const tUUID& item) {
    engine::logAssert(operation, "nothing carries out \"%s\" for \"%s\"; the action ends", item().c_str(),
                      getCharacterId().c_str());
    finishActionAfter(0.0f);
}

void Actor::ThrowItem(const tUUID& item) {
    GameManager* manager = GetGameManager();
    tItemObjectData data;
    if (!manager || !manager->GetItem(data, item)) {
        finishUnhandledItemAction("ThrowItem", item);
        return;
    }
    // Taken off first, so that OnThrown meets an item no longer worn. When a component handles the
    // throw, nothing more happens here and ending the action is left to that side.
    UnequipItem(item, false);
    if (!data.CallMethod(&ItemComponent::OnThrown, m_index)) {
        finishUnhandledItemAction("ThrowItem", item);
    }
}

void Actor::ShotMagicGun(const tUUID& item) {
    GameManager* manager = GetGameManager();
    tItemObjectData data;
    // The tests stop at the first failure, so OnShot is not called without item data. A missing
    // item and one that no component shoots end the action in the same way.
    if (!manager || !manager->GetItem(data, item) || !data.CallMethod(&ItemComponent::OnShot, m_index)) {
        finishUnhandledItemAction("ShotMagicGun", item);
    }
}

void Actor::UseItem(const tUUID& item, const std::string& command) {
    GameManager* manager = GetGameManager();
    tItemObjectData data;
    if (!manager || !manager->GetItem(data, item) ||
        !data.CallMethod(&ItemComponent::OnUse, command, m_index)) {
        finishUnhandledItemAction("UseItem", item);
    }
}

// --- Arriving on an item ---

// A full inventory with no stack to merge into refuses the item: it stays on the floor, as it was,
// and the log says why (format "38"), so nothing is lost.
void Actor::pickUpItem(const tUUID& item) {
    GameManager* manager = GetGameManager();
    Map* map = floorMap(manager);
    tItemData kind;
    tMapItemData lying;
    if (!map || !manager->FindItemDataByUUID(kind, item)) {
        return;
    }
    if (!map->GetItem(lying, item)) {
        engine::logAssert("pickUpItem", "\"%s\" lies on no floor cell", item().c_str());
        return;
    }
    // Stays empty unless a stack is found, which means the item needs a slot of its own. Sharing
    // the stackable type is not enough: the held item must have the same kind ID, so a different
    // kind of that type takes a new slot.
    tUUID stack;
    if (kind.ItemType == kStackableType) {
        const std::vector<tUUID>& slots = m_inventory.Slots();
        const auto found = std::find_if(slots.begin(), slots.end(), [&](const tUUID& held) {
            tItemObjectData data;
            return held != tUUID() && manager->GetItem(data, held) && data.itemId == kind.ID;
        });
        stack = found == slots.end() ? tUUID() : *found;
    }
    if (stack == tUUID() && !hasFreeSlot()) {
        manager->LogMessage("38", {{"<ItemName>", kind.DisplayName}});
        return;
    }
    manager->LogMessage("2", {{"<ItemName>", kind.DisplayName}});
    map->RemoveItem(item);
    manager->PlaySE(eSEType::PressCancel);
    if (stack != tUUID()) {
        // The item joins the stack without passing through AddItem, so the event has to be raised
        // here; the other branch gets it from AddItem.
        manager->AppendItem(stack, item);
        raiseInventoryChanged();
    } else {
        AddItem(item);
    }
}

void Actor::rideToItem(const tUUID& item) {
    GameManager* manager = GetGameManager();
    tItemData kind;
    // Silent while m_outputLogEnabled is off, whereas pickUpItem logs its messages regardless.
    if (m_outputLogEnabled && manager && manager->FindItemDataByUUID(kind, item)) {
        manager->LogMessage("4", {{"<ItemName>", kind.DisplayName}});
    }
}

void Actor::arriveOnItem() {
    Map* map = floorMap(GetGameManager());
    Vec2i cell;
    // The cell is worked out from the actor's position, not taken from m_currentIndex as in
    // PutItem and SwapItem. What follows uses pickUpItem rather than PickUpItem, so arriving ends
    // no action.
    CalcPositionToIndex(cell, getPosition());
    tMapItemData lying;
    if (!map || !map->GetItem(lying, cell)) {
        return;
    }
    if (m_pickUpItemEnabled) {
        pickUpItem(lying.uuid);
    } else {
        rideToItem(lying.uuid);
    }
}
