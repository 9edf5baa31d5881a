/*
 * Holds the game's data tables in one shared instance and answers lookups in them. The first
 * getInstance call creates the instance, which reads every table and then registers the overlay
 * shader. The Find methods copy the first matching record into the caller's variable and return
 * false, leaving it unchanged, when none matches. DestroyInstance drops the tables with the
 * instance, and a later getInstance reads them afresh.
 */
#include "Game/GameInstance.h"

#include "Engine/Assets/ShaderProgram.h"
#include "Engine/Core/Log.h"

#include <new>

GameInstance* GameInstance::s_pInstance = nullptr;

namespace {

// A lookup in a table that was never read finds nothing.
template <typename T, typename Predicate>
bool findIn(const std::unique_ptr<TDataTable<T>>& table, T& out, Predicate predicate) {
    return table && table->Find(out, predicate);
}

} // namespace

// A failed initialize is only logged: the instance is kept and returned, and later calls do not
// try again. Null comes back only when the allocation itself fails.
GameInstance* GameInstance::getInstance() {
    if (s_pInstance) {
        return s_pInstance;
    }
    s_pInstance = new (std::nothrow) GameInstance();
    if (!s_pInstance) {
        engine::logAssert("getInstance", "not new instance.");
        return nullptr;
    }
    if (!s_pInstance->initialize()) {
        engine::logAssert("getInstance", "failed to initialize game instance.");
    }
    return s_pInstance;
}

// Clearing the pointer lets getInstance build a new instance; pointers obtained earlier are
// invalid from here on. Calling it with no instance does nothing.
void GameInstance::DestroyInstance() {
    delete s_pInstance;
    s_pInstance = nullptr;
}

bool GameInstance::initialize() {
    m_characterParameters =
        std::make_unique<TDataTable<tCharacterParameter>>("DataList/CharacterParameter.csv");
    m_playerEXPTable = std::make_unique<TDataTable<tPlayerEXPTable>>("DataList/PlayerEXPTable.csv");
    m_enemySpawnTable = std::make_unique<TDataTable<tEnemySpawnTable>>("DataList/EnemySpawnTable.csv");
    m_logFormats = std::make_unique<TDataTable<tLogFormat>>("DataList/LogFormat.csv");
    m_itemData = std::make_unique<TDataTable<tItemData>>("DataList/ItemData.csv");
    m_itemTypeData = std::make_unique<TDataTable<tItemTypeData>>("DataList/ItemTypeData.csv");
    m_itemCommands = std::make_unique<TDataTable<tItemCommand>>("DataList/ItemCommand.csv");
    m_itemDropTable = std::make_unique<TDataTable<tItemDropTable>>("DataList/ItemDropTable.csv");

    // The shader comes last, so when it cannot be built the tables are already loaded and lookups
    // still work; only the "Custom" entry is not added to the cache.
    engine::ShaderProgram* overlay =
        engine::ShaderProgram::createFromFiles("Shaders/CustomOverlay.vert", "Shaders/CustomOverlay.frag");
    if (!overlay) {
        return false;
    }
    engine::ShaderCache::instance().add("Custom", overlay);
    return true;
}

bool GameInstance::FindCharactorParameterById(tCharacterParameter& out, const std::string& id) const {
    return findIn(m_characterParameters, out,
                  [&id](const tCharacterParameter& record) { return record.ID == id; });
}

// Levels are matched as text against ID, so level 5 finds "5" but not "05", even though both would
// be read as Level 5.
bool GameInstance::FindPlayerEXPTableByLevel(tPlayerEXPTable& out, int level) const {
    const std::string id = std::to_string(level);
    return findIn(m_playerEXPTable, out, [&id](const tPlayerEXPTable& record) { return record.ID == id; });
}

// Finds the first row that needs more experience than exp and takes the level before it, so rows
// must stand in ascending order of EXP with consecutive levels. With thresholds 0, 10 and 30 for
// levels 1 to 3, exp 10 stops at level 3 and gives level 2, while exp 30 passes every row and
// gives level 3.
bool GameInstance::FindPlayerEXPTableByExp(tPlayerEXPTable& out, int exp) const {
    tPlayerEXPTable nextLevel;
    if (findIn(m_playerEXPTable, nextLevel,
               [exp](const tPlayerEXPTable& record) { return record.EXP > exp; })) {
        // If the very first row already needs more than exp, this asks for the level below it,
        // which gives false unless such a row exists.
        return FindPlayerEXPTableByLevel(out, nextLevel.Level - 1);
    }
    // Past every threshold: the last level, which is the row count when levels are numbered from 1.
    return FindPlayerEXPTableByLevel(out, m_playerEXPTable ? m_playerEXPTable->GetLineCount() : 0);
}

bool GameInstance::FindEnemySpawnTableByFloor(tEnemySpawnTable& out, int floor) const {
    return findIn(m_enemySpawnTable, out,
                  [floor](const tEnemySpawnTable& record) { return record.FloorID == floor; });
}

bool GameInstance::FindLogFormatById(tLogFormat& out, const std::string& id) const {
    return findIn(m_logFormats, out, [&id](const tLogFormat& record) { return record.ID == id; });
}

bool GameInstance::FindItemDataById(tItemData& out, const std::string& id) const {
    return findIn(m_itemData, out, [&id](const tItemData& record) { return record.ID == id; });
}

bool GameInstance::FindItemTypeDataById(tItemTypeData& out, const std::string& id) const {
    return findIn(m_itemTypeData, out, [&id](const tItemTypeData& record) { return record.ID == id; });
}

bool GameInstance::FindItemCommandById(tItemCommand& out, const std::string& id) const {
    return findIn(m_itemCommands, out, [&id](const tItemCommand& record) { return record.ID == id; });
}

// The floor must match exactly: a floor without a row of its own does not fall back to a
// neighbouring one.
bool GameInstance::FindItemDropTableByFloor(tItemDropTable& out, int floor) const {
    return findIn(m_itemDropTable, out,
                  [floor](const tItemDropTable& record) { return record.FloorID == floor; });
}
