/*
 * Swaps one of the reader's unworn items for a newly created one when the scroll is read. OnRead
 * gathers the candidates and looks up the new kind before it changes anything, then logs, creates,
 * swaps and removes in that order. It answers false on each path, leaving the event to later
 * components.
 */
#include "Game/Component/Item/ReadItemChangeComponent.h"

#include "Engine/Core/Log.h"
#include "Game/Component/Item/ItemEffects.h"
#include "Game/GameInstance.h"
#include "Game/Object/Actor.h"

const std::string ReadItemChangeComponent::COMPONENT_NAME =
    RegisterItemComponent<ReadItemChangeComponent>("ReadItemChange");

ReadItemChangeComponent::ReadItemChangeComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_newItemID(readTextParameter(params, "NewItemID")),
      m_newItemAmount(readIntParameter(params, "NewItemAmount")) {}

// A kind the tables do not know would leave an item that can be neither shown nor used in place of
// a good one: the scroll then changes nothing, as when there is nothing to change.
bool ReadItemChangeComponent::OnRead(int actorIndex) {
    GameManager* manager = GetGameManager();
    Actor* reader = FindItemUser(actorIndex, "OnRead");
    if (!reader) {
        return false;
    }
    std::vector<tUUID> held;
    reader->GetAllItemIds(held);
    std::vector<tUUID> candidates;
    for (const tUUID& item : held) {
        if (item != tUUID() && item != itemUUID && !reader->IsEquippedItem(item)) {
            candidates.push_back(item);
        }
    }
    tItemData newKind;
    const GameInstance* game = GameInstance::getInstance();
    const bool known = game && game->FindItemDataById(newKind, m_newItemID);
    if (!known) {
        engine::logAssert("ReadItemChange", "no item kind \"%s\" to change into; nothing changes",
                          m_newItemID.c_str());
    }
    if (candidates.empty() || !known) {
        manager->LogMessage("29", {});
        return false;
    }
    // The fraction is dropped to get an index: 4 candidates and a random 0.6 give 2.4, so index 2.
    // The index stays in range as long as GetRandom() is below 1.
    const auto pick = static_cast<size_t>(static_cast<float>(candidates.size()) * GetRandom());
    const tUUID picked = candidates[pick];
    // Logged first because ItemDisplayName looks the picked item up by its ID, which must still be
    // registered.
    manager->LogMessage("28",
                        {{"<TargetName>", ItemDisplayName(picked)}, {"<NewName>", newKind.DisplayName}});
    const tUUID created = manager->CreateItem(m_newItemID, m_newItemAmount, 0);
    reader->SwapItem(picked, created);
    manager->RemoveItem(picked);
    return false;
}
