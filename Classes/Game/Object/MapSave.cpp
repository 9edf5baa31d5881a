/*
 * Writes the floor's tiles, start and lying items to a save and reads them back. `ReadTiles` has
 * to run before `ReadItems`, which tests each cell against the current tiles, and the manager's
 * items must be restored by then too. A wrong tile count or start rejects the floor, whereas a bad
 * tile code becomes a wall and a bad item is skipped.
 */
#include "Game/Object/Map.h"

#include "Engine/Core/Log.h"
#include "Game/Object/GameManager.h"

#include <string>

namespace {

constexpr int kWall = 1;
// Room numbers stay far below this; a larger code is no tile of ours.
constexpr int kHighestTileCode = 1000;

} // namespace

void Map::WriteSave(SaveWriter& writer) const {
    writer.Key("tiles");
    writer.StartArray();
    for (const int code : m_tiles) {
        writer.Int(code);
    }
    writer.EndArray();
    // `m_start.y` counts half rows, so a start of (3, 7) is saved as column 3, row 3.
    save::WriteCell(writer, "start",
                    Vec2i(m_start.x, m_start.y / 2)); // (column, row), as SetMapData takes it
    writer.Key("items");
    writer.StartArray();
    for (const tMapItemData& lying : m_items) {
        writer.StartObject();
        save::WriteText(writer, "uuid", lying.uuid());
        // Unlike the start, this keeps the doubled y, and it is the cell where the item lies now.
        save::WriteCell(writer, "cell", CellOfItem(lying));
        writer.EndObject();
    }
    writer.EndArray();
}

// In doubled rows y is odd just where x is: (3, 7) is row 3 of column 3, while (3, 6) is no cell.
// The sign test matters because -1 / 2 is 0 and would pass for the top row.
bool Map::IsFloorCell(const Vec2i& cell) const {
    return cell.x >= 0 && cell.x < kColumns && cell.y >= 0 && (cell.y & 1) == (cell.x & 1) &&
           GetType(cell.x, cell.y / 2) != kWall;
}

// Tiles are saved column + row × 18, as the map keeps them.
bool Map::ReadTiles(const SaveValue& floor) {
    const SaveValue* tiles = save::ArrayMember(floor, "tiles", "floor");
    // The exact size keeps every index in the loop below within the array.
    if (!tiles || tiles->Size() != static_cast<rapidjson::SizeType>(kColumns * kRows)) {
        engine::log("RunSave: floor.tiles holds no floor of %d × %d tiles", kColumns, kRows);
        return false;
    }
    // Starts as all walls, so a refused code needs no handling beyond the count.
    std::vector<std::vector<int>> rows(kRows, std::vector<int>(kColumns, kWall));
    int unknown = 0;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const SaveValue& code = (*tiles)[static_cast<rapidjson::SizeType>(column + row * kColumns)];
            if (code.IsInt() && code.GetInt() >= 0 && code.GetInt() <= kHighestTileCode) {
                rows[row][column] = code.GetInt();
            } else {
                ++unknown;
            }
        }
    }
    if (unknown > 0) {
        engine::log("RunSave: floor.tiles holds %d codes that are no tile; they are walls", unknown);
    }
    Vec2i start;
    if (!save::ReadCell(floor, "start", start, "floor") || start.x < 0 || start.x >= kColumns ||
        start.y < 0 || start.y >= kRows) {
        engine::log("RunSave: floor.start is no tile of the floor");
        return false;
    }
    // Reached only after every check, so a rejected floor leaves the map as it was.
    SetMapData(rows, start.x, start.y);
    return true;
}

// `AddItem` makes sprites and icons only once `ShowFloor` has set the layers, so that call belongs
// before this one.
void Map::ReadItems(const SaveValue& floor) {
    const SaveValue* items = save::ArrayMember(floor, "items", "floor");
    const GameManager* owner = manager();
    if (!items || !owner) {
        return;
    }
    for (rapidjson::SizeType i = 0; i < items->Size(); ++i) {
        const std::string where = "floor.items[" + std::to_string(i) + "]";
        const tUUID item(save::ReadText((*items)[i], "uuid", where));
        tItemObjectData live;
        Vec2i cell;
        // `live` is filled only to prove that the item is registered.
        if (!owner->GetItem(live, item)) {
            engine::log("RunSave: %s names no saved item; left out", where.c_str());
        } else if (!save::ReadCell((*items)[i], "cell", cell, where) || !IsFloorCell(cell)) {
            engine::log("RunSave: %s lies on no floor cell; left out", where.c_str());
        } else {
            AddItem(item, cell);
        }
    }
}
