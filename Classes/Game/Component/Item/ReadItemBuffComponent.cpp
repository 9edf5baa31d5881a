/*
 * Raises the amount of one worn item when its scroll is read. OnRead walks the reader's items in
 * the order GetAllItemIds gives them and stops at the first match; each path answers false, so
 * later components hear the event too.
 */
#include "Game/Component/Item/ReadItemBuffComponent.h"

#include "Game/Component/Item/ItemEffects.h"
#include "Game/Object/Actor.h"

const std::string ReadItemBuffComponent::COMPONENT_NAME =
    RegisterItemComponent<ReadItemBuffComponent>("ReadItemBuff");

ReadItemBuffComponent::ReadItemBuffComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_buffTargetType(readTextParameter(params, "BuffTargetType")),
      m_buffValue(readIntParameter(params, "BuffValue")) {}

bool ReadItemBuffComponent::OnRead(int actorIndex) {
    GameManager* manager = GetGameManager();
    const Actor* reader = FindItemUser(actorIndex, "OnRead");
    if (!reader) {
        return false;
    }
    std::vector<tUUID> held;
    reader->GetAllItemIds(held);
    for (const tUUID& item : held) {
        tItemData kind;
        // Empty IDs and the scroll itself are passed over. FindItemDataByUUID fills kind, so it
        // must stand before the ItemType comparison.
        if (item == tUUID() || item == itemUUID || !reader->IsEquippedItem(item) ||
            !manager->FindItemDataByUUID(kind, item) || kind.ItemType != m_buffTargetType) {
            continue;
        }
        manager->BuffItem(item, m_buffValue);
        manager->InventoryChangedEvent(actorIndex);
        manager->LogMessage("31", {{"<ItemName>", kind.DisplayName}});
        return false;
    }
    manager->LogMessage("29", {});
    return false;
}
