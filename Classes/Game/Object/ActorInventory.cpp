/*
 * Keeps one actor's slots and worn items as two lists of identifiers, found by linear search. The
 * slot list keeps its length between resizes, with the empty identifier marking a free slot, so
 * the mutators refuse that value as an item. Slot changes never touch the worn list: a worn item
 * that leaves its slot has to be taken off by a separate call.
 */
#include "Game/Object/ActorInventory.h"

#include "Engine/Core/Log.h"

#include <algorithm>

namespace {

// More slots than any window could show; a size beyond it is a data error.
constexpr int kMaxInventorySize = 1000;

} // namespace

void ActorInventory::Resize(int size, const std::string& owner) {
    const int slots = std::clamp(size, 0, kMaxInventorySize);
    if (slots != size) {
        engine::logAssert("Actor::init", "\"%s\" has InventorySize %d; it gets %d slots", owner.c_str(), size,
                          slots);
    }
    // Earlier contents are dropped, not carried over; a size of -3 gives 0 slots and 1500 gives
    // 1000.
    m_state.slots.assign(static_cast<size_t>(slots), tUUID());
}

bool ActorInventory::Add(const tUUID& item) {
    if (item == tUUID() || Has(item)) {
        return false;
    }
    const auto free = std::find(m_state.slots.begin(), m_state.slots.end(), tUUID());
    if (free == m_state.slots.end()) {
        return false;
    }
    *free = item;
    return true;
}

bool ActorInventory::Remove(const tUUID& item) {
    // Without this check the search would match a free slot and report a change.
    if (item == tUUID()) {
        return false;
    }
    const auto held = std::find(m_state.slots.begin(), m_state.slots.end(), item);
    if (held == m_state.slots.end()) {
        return false;
    }
    // Erasing shifts later items forward and the new empty slot restores the length: A, B, C, free
    // without B becomes A, C, free, free.
    m_state.slots.erase(held);
    m_state.slots.emplace_back();
    return true;
}

bool ActorInventory::Swap(const tUUID& held, const tUUID& replacement) {
    if (held == tUUID()) {
        return false;
    }
    const auto slot = std::find(m_state.slots.begin(), m_state.slots.end(), held);
    if (slot == m_state.slots.end()) {
        return false;
    }
    *slot = replacement;
    return true;
}

bool ActorInventory::Has(const tUUID& item) const {
    return item != tUUID() &&
           std::find(m_state.slots.begin(), m_state.slots.end(), item) != m_state.slots.end();
}

bool ActorInventory::HasFreeSlot() const {
    return std::find(m_state.slots.begin(), m_state.slots.end(), tUUID()) != m_state.slots.end();
}

bool ActorInventory::IsEquipped(const tUUID& item) const {
    return std::find(m_state.equipped.begin(), m_state.equipped.end(), item) != m_state.equipped.end();
}

// An item already worn can be its own match. An unknown type, or no lookup set, gives the empty
// identifier.
tUUID ActorInventory::EquippedOfSameType(const tUUID& item) const {
    std::string type;
    if (!m_itemType || !m_itemType(item, type)) {
        return tUUID();
    }
    const auto same = std::find_if(m_state.equipped.begin(), m_state.equipped.end(), [&](const tUUID& worn) {
        std::string wornType;
        return m_itemType(worn, wornType) && wornType == type;
    });
    return same == m_state.equipped.end() ? tUUID() : *same;
}

// Checks nothing, so whatever EquippedOfSameType returns must come off first to keep one item per
// type.
void ActorInventory::PutOn(const tUUID& item) {
    m_state.equipped.push_back(item);
}

bool ActorInventory::TakeOff(const tUUID& item) {
    const auto worn = std::find(m_state.equipped.begin(), m_state.equipped.end(), item);
    if (worn == m_state.equipped.end()) {
        return false;
    }
    m_state.equipped.erase(worn);
    return true;
}
