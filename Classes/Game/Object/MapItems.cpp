/*
 * Keeps the items lying on the floor: `m_items` holds each one's identifier, cell and sprite,
 * while the game manager's registry holds the item itself. A drop runs from `dropItem`, which
 * settles the cell and the kind, through `createNewItem`, which registers the item, to `AddItem`,
 * which records it and shows it. `RemoveItem` takes an item off the floor but leaves it
 * registered; `ClearItem` ends both.
 */
#include "Game/Object/Map.h"

#include "Engine/Core/Log.h"
#include "Game/GameFunctions.h"
#include "Game/GameInstance.h"
#include "Game/Object/GameManager.h"

#include <algorithm>

namespace {

// Drop amounts by item type: darts come in stacks of 2 to 4, guns with 4 to 6 charges, wands and
// tomes with 0 to 5 (an empty one can be found).
int dropAmount(const std::string& itemType, uint32_t draw) {
    if (itemType == "3") {
        return 2 + static_cast<int>(draw % 3);
    }
    if (itemType == "4") {
        return 4 + static_cast<int>(draw % 3);
    }
    if (itemType == "5" || itemType == "7") {
        // A draw of 11 gives 5 charges, a draw of 12 gives none.
        return static_cast<int>(draw % 6);
    }
    return 1;
}

} // namespace

void Map::AddItem(const tUUID& item, const Vec2i& cell) {
    tMapItemData lying;
    // An identifier lies on the floor once at most; a second call changes nothing, and `lying`
    // supplies the cell for the log line.
    if (GetItem(lying, item)) {
        engine::logAssert("AddItem", "\"%s\" already lies on (%d, %d)", item().c_str(), lying.index.x,
                          lying.index.y);
        return;
    }
    tMapItemData placed{item, cell, nullptr};
    // Without an object layer the item is still recorded, but gets neither sprite nor minimap
    // icon.
    if (m_objectLayer) {
        placed.node = Item::create(item);
        if (placed.node) {
            engine::ScreenPoint position;
            CalcIndexToPosition(position, cell);
            placed.node->setPosition(position);
            m_objectLayer->addChild(placed.node);
        }
        addItemToMiniMap(placed);
    }
    // Last, because the move empties `placed`, which the minimap call still reads.
    m_items.push_back(std::move(placed));
}

void Map::RemoveItem(const tUUID& item) {
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [&item](const tMapItemData& lying) { return lying.uuid == item; });
    if (found != m_items.end()) {
        if (found->node) {
            found->node->removeFromParent();
        }
        removeItemFromMiniMap(item); // before the erase: `item` may be the record's own identifier
        m_items.erase(found);
    }
}

bool Map::GetItem(tMapItemData& out, const tUUID& item) const {
    for (const tMapItemData& lying : m_items) {
        if (lying.uuid == item) {
            out = lying;
            return true;
        }
    }
    return false;
}

// The sprite's cell wins, since a thrown item comes to rest away from `index`, which keeps the
// cell it was added on.
Vec2i Map::CellOfItem(const tMapItemData& lying) {
    return lying.node ? lying.node->GetCurrentPosIndex() : lying.index;
}

// Items may share a cell; the one added earliest is found first.
bool Map::GetItem(tMapItemData& out, const Vec2i& cell) const {
    for (const tMapItemData& lying : m_items) {
        if (CellOfItem(lying) == cell) {
            out = lying;
            return true;
        }
    }
    return false;
}

void Map::ClearItem() {
    GameManager* owner = manager();
    for (const tMapItemData& lying : m_items) {
        if (lying.node) {
            lying.node->removeFromParent();
        }
        if (owner) {
            owner->RemoveItem(lying.uuid);
        }
        removeItemFromMiniMap(lying.uuid);
    }
    m_items.clear();
}

tUUID Map::createNewItem(const Vec2i& cell, const std::string& itemId, int amount, int extra) {
    GameManager* owner = manager();
    if (!owner) {
        engine::logAssert("createNewItem", "the map belongs to no game manager");
        return tUUID();
    }
    const tUUID item = owner->CreateItem(itemId, amount, extra);
    AddItem(item, cell);
    return item;
}

// Weights are compared as they stand, not summed, so they act as running totals: with 10, 30 and
// 100, an x of 25 passes over the first entry and picks the second. When x exceeds them all, `out`
// stays untouched.
bool Map::PickDropItem(std::string& out, const tItemDropTable& table, float x) {
    for (const auto& [id, weight] : table.DropItems) {
        if (static_cast<float>(weight) >= x) {
            out = id;
            return true;
        }
    }
    return false;
}

bool Map::randomRoomCell(Vec2i& out) const {
    // Also keeps the modulo below from dividing by zero.
    if (m_roomCells.empty()) {
        return false;
    }
    out = m_roomCells[randomInteger() % m_roomCells.size()];
    return true;
}

bool Map::drawDropItem(std::string& out) const {
    const GameManager* owner = manager();
    const GameInstance* game = GameInstance::getInstance();
    const int floor = owner ? owner->GetCurrentFloor() : 0;
    tItemDropTable table;
    if (!game || !game->FindItemDropTableByFloor(table, floor)) {
        engine::logAssert("dropItem", "floor %d has no drop table; nothing drops", floor);
        return false;
    }
    // Scales the draw to the table: a sum of 200 and a draw of 0.25 give x = 50.
    const float x = static_cast<float>(table.ProbabilitySum) * GetRandom();
    if (!PickDropItem(out, table, x)) {
        engine::logAssert("dropItem", "the drop table of floor %d yields no item for %g; nothing drops",
                          floor, static_cast<double>(x));
        return false;
    }
    return true;
}

// A drop that cannot be placed or named drops nothing, with a log line: an item of a kind the
// tables do not know could be neither shown nor used.
void Map::dropItem(Vec2i cell, std::string itemId) {
    // `kAnyRoomCell` is a request, not a place: the call overwrites `cell` with a random room
    // cell. Any other cell is used unchecked.
    if (cell == kAnyRoomCell && !randomRoomCell(cell)) {
        engine::logAssert("dropItem", "the floor has no room cell; nothing drops");
        return;
    }
    // An empty ID likewise asks for a draw from the floor's table, which fills `itemId`.
    if (itemId.empty() && !drawDropItem(itemId)) {
        return;
    }
    tItemData kind;
    const GameInstance* game = GameInstance::getInstance();
    if (!game || !game->FindItemDataById(kind, itemId)) {
        engine::logAssert("dropItem", "no item kind \"%s\"; nothing drops", itemId.c_str());
        return;
    }
    createNewItem(cell, itemId, dropAmount(kind.ItemType, randomInteger()), 0);
}
