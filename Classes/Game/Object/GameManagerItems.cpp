/*
 * Keeps the registry of a run's items in m_items, where each item is found by a linear search for
 * its identifier. CreateItem and the loading of a saved run both go through addItem, which builds
 * the components from the record of the item's kind. Callers outside hold identifiers or copies,
 * and changes to an amount are made on the registered item through AppendItem, SplitItem, UseItem
 * and BuffItem. Pointers from findItem lead into the vector, so they must not be used after an
 * item was added or removed.
 */
#include "Game/Object/GameManager.h"

#include "Engine/Core/Log.h"
#include "Game/GameInstance.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Amounts saturate rather than wrap: a scroll read a thousand times must not turn a sword negative.
int saturatingAdd(int value, int delta) {
    // The sum is formed in 64 bits, where two ints cannot overflow, and then clamped: the largest
    // int plus 5 stays the largest int.
    const int64_t sum = static_cast<int64_t>(value) + delta;
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

tItemObjectData* GameManager::findItem(const tUUID& item) {
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [&item](const tItemObjectData& data) { return data.uuid == item; });
    return found == m_items.end() ? nullptr : &*found;
}

const tItemObjectData* GameManager::findItem(const tUUID& item) const {
    // Casting const away is harmless here because the other overload only searches and changes
    // nothing.
    return const_cast<GameManager*>(this)->findItem(item);
}

bool GameManager::isFirstItemReport(const std::string& fault) {
    // The insertion succeeds only for a text not yet in the set, so testing and remembering are
    // one step. Callers put the item kind into the text, so the same fault in another kind is
    // still logged.
    return m_reportedItemProblems.insert(fault).second;
}

tUUID GameManager::CreateItem(const std::string& itemId, int amount, int extraValue) {
    return addItem(tUUID::create(), itemId, amount, extraValue);
}

// Takes the identifier from the caller, so a restored item can keep its saved one. It does not
// check for duplicates: the caller must pass an identifier that is not yet registered.
tUUID GameManager::addItem(const tUUID& uuid, const std::string& itemId, int amount, int extraValue) {
    tItemObjectData item;
    item.uuid = uuid;
    item.itemId = itemId;
    item.amount = amount;
    item.extraValue = extraValue;
    tItemData data;
    const GameInstance* game = GameInstance::getInstance();
    // An unknown kind does not stop the creation: the item is registered all the same and its
    // identifier returned.
    if (!game || !game->FindItemDataById(data, itemId)) {
        if (isFirstItemReport("unknown " + itemId)) {
            engine::logAssert("CreateItem", "no item kind \"%s\"; its items have no components",
                              itemId.c_str());
        }
    }
    for (const std::string& name : data.ComponentNames) {
        ItemComponent* component =
            ItemComponentFactory::getInstance()->Create(name, item.uuid, data.ComponentParams);
        if (!component) {
            if (isFirstItemReport(itemId + " " + name)) {
                engine::logAssert("CreateItem",
                                  "item \"%s\" names the component \"%s\", which is not registered",
                                  itemId.c_str(), name.c_str());
            }
            // One unregistered name costs the item that component only; the remaining names are
            // still tried.
            continue;
        }
        item.components.emplace_back(component);
        for (const std::string& problem : component->getParameterProblems()) {
            if (isFirstItemReport(itemId + " " + name + " " + problem)) {
                engine::logAssert("CreateItem", "item \"%s\", component \"%s\": %s", itemId.c_str(),
                                  name.c_str(), problem.c_str());
            }
        }
    }
    m_items.push_back(std::move(item));
    // Read from the registry because the local item has just been moved from.
    return m_items.back().uuid;
}

bool GameManager::RemoveItem(const tUUID& item) {
    const tItemObjectData* found = findItem(item);
    if (!found) {
        return false;
    }
    // The pointer's distance from the start of the vector is the item's position: the third item
    // gives 2.
    m_items.erase(m_items.begin() + (found - m_items.data()));
    return true;
}

bool GameManager::GetItem(tItemObjectData& out, const tUUID& item) const {
    const tItemObjectData* found = findItem(item);
    if (!found) {
        return false;
    }
    // The caller gets a copy, so setting its amount does not change the registered item.
    out = *found;
    return true;
}

bool GameManager::FindItemDataByUUID(tItemData& out, const tUUID& item) const {
    const tItemObjectData* found = findItem(item);
    const GameInstance* game = GameInstance::getInstance();
    return found && game && game->FindItemDataById(out, found->itemId);
}

// Merging into an item that is gone, into itself or into another kind would destroy `from` and
// the player would lose it: such a merge is refused and both items stay as they are.
void GameManager::AppendItem(const tUUID& into, const tUUID& from) {
    const tItemObjectData* source = findItem(from);
    if (!source) {
        return;
    }
    tItemObjectData* target = findItem(into);
    // The test for null has to come first, since the last one reads the target's kind.
    if (!target || into == from || target->itemId != source->itemId) {
        engine::logAssert("AppendItem", "cannot merge \"%s\" (%s) into \"%s\" (%s); both are kept",
                          from().c_str(), source->itemId.c_str(), into().c_str(),
                          target ? target->itemId.c_str() : "unknown");
        return;
    }
    // The amount is added before the removal, which shifts the later items and leaves both
    // pointers unusable. Stacks of 3 and 2 leave one of 5 under the identifier of the target.
    target->amount = saturatingAdd(target->amount, source->amount);
    RemoveItem(from);
}

// Splitting off the whole stack or more, or nothing at all, would make items out of nothing or
// leave an empty stack behind: it is refused, and the stack keeps its amount.
tUUID GameManager::SplitItem(const tUUID& item, int count, int extraValue) {
    tItemObjectData* stack = findItem(item);
    if (!stack) {
        return tUUID();
    }
    // A stack of 5 can give 1 to 4, so both parts hold at least one. A stack of 1 cannot be split.
    if (count <= 0 || count >= stack->amount) {
        engine::logAssert("SplitItem", "cannot split %d off \"%s\", which holds %d", count, item().c_str(),
                          stack->amount);
        return tUUID();
    }
    stack->amount -= count;
    const std::string kind = stack->itemId; // CreateItem may move the registry
    return CreateItem(kind, count, extraValue);
}

void GameManager::UseItem(const tUUID& item) {
    BuffItem(item, -1);
}

void GameManager::BuffItem(const tUUID& item, int value) {
    // An unknown identifier is ignored without a log line.
    if (tItemObjectData* found = findItem(item)) {
        found->amount = saturatingAdd(found->amount, value);
    }
}
