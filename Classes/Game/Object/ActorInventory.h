#pragma once

#include "Game/Save/SaveFields.h"
#include "Game/tUUID.h"

#include <functional>
#include <string>
#include <vector>

// An actor's slots and the items it wears. The occupied slots always come first, in the order the
// items came; free slots hold the empty identifier. Worn items are held ones, at most one per item
// type, in the order they were put on. It needs no scene: the owner tells it how to learn an
// item's type and raises the change events itself, from the results.
class ActorInventory {
public:
    // Fills `type` and answers true for an item whose kind is known.
    using ItemTypeLookup = std::function<bool(const tUUID& item, std::string& type)>;

    struct tState {
        std::vector<tUUID> slots;
        std::vector<tUUID> equipped;
    };

    void SetItemTypeLookup(ItemTypeLookup itemType) { m_itemType = std::move(itemType); }

    const tState& GetState() const { return m_state; }
    // Taken as it is.
    void SetState(const tState& state) { m_state = state; }

    // Every slot emptied; a size beyond what any window could show is cut, with an assertion line
    // naming `owner`.
    void Resize(int size, const std::string& owner);

    // --- Slots: each change answers whether anything changed ---
    // Into the first free slot; nothing when every slot is taken (or the item is already held).
    bool Add(const tUUID& item);
    // Empties the item's slot and closes the gap.
    bool Remove(const tUUID& item);
    // `replacement` takes the slot of `held`, at the same position; nothing when `held` is not held.
    bool Swap(const tUUID& held, const tUUID& replacement);
    bool Has(const tUUID& item) const;
    bool HasFreeSlot() const;
    const std::vector<tUUID>& Slots() const { return m_state.slots; }

    // --- Equipment ---
    bool IsEquipped(const tUUID& item) const;
    // The worn item that `item` would take the place of (one of its type), or the empty identifier.
    tUUID EquippedOfSameType(const tUUID& item) const;
    void PutOn(const tUUID& item);
    bool TakeOff(const tUUID& item);
    const std::vector<tUUID>& Equipped() const { return m_state.equipped; }

    // --- Saved run (ActorInventorySave.cpp) ---
    // The occupied slots in order, then the worn items in the order they were put on.
    void WriteSave(SaveWriter& writer) const;
    // Whether a saved item may go into these slots: it is a live item and nobody holds it yet.
    using ItemClaim = std::function<bool(const tUUID& item, const std::string& where)>;
    // Into slots of the size they have now: items the claim refuses, and those beyond the last
    // slot, are left out; a worn item must be held and the only one of its type. A line each.
    void ReadSave(const SaveValue& saved, const std::string& where, const ItemClaim& claim);

private:
    ItemTypeLookup m_itemType;
    tState m_state;
};
