#pragma once

#include "Game/DataList/DataListType.h"

#include <memory>
#include <string>

// Owns the eight data tables for the life of the application and answers every lookup in them.
// Created, with the tables read, on the first getInstance(). Lookups copy the first matching record
// in file order into out and return true; on a miss out keeps what it held.
class GameInstance {
public:
    static GameInstance* getInstance();
    static void DestroyInstance();

    // Reads the eight tables and registers the "Custom" overlay program the actors draw with.
    // False when the program could not be built; the tables are read either way.
    bool initialize();

    bool FindCharactorParameterById(tCharacterParameter& out, const std::string& id) const;
    // Matches the ID text exactly: level 5 finds "5", not "05".
    bool FindPlayerEXPTableByLevel(tPlayerEXPTable& out, int level) const;
    // The row of the level a player with this much experience has: the highest level whose EXP is
    // reached, and the last row's level beyond every threshold.
    bool FindPlayerEXPTableByExp(tPlayerEXPTable& out, int exp) const;
    // No fallback: a floor without its own row finds nothing.
    bool FindEnemySpawnTableByFloor(tEnemySpawnTable& out, int floor) const;
    bool FindLogFormatById(tLogFormat& out, const std::string& id) const;
    bool FindItemDataById(tItemData& out, const std::string& id) const;
    bool FindItemTypeDataById(tItemTypeData& out, const std::string& id) const;
    bool FindItemCommandById(tItemCommand& out, const std::string& id) const;
    bool FindItemDropTableByFloor(tItemDropTable& out, int floor) const;

private:
    GameInstance() = default;

    static GameInstance* s_pInstance;

    std::unique_ptr<TDataTable<tCharacterParameter>> m_characterParameters;
    std::unique_ptr<TDataTable<tPlayerEXPTable>> m_playerEXPTable;
    std::unique_ptr<TDataTable<tEnemySpawnTable>> m_enemySpawnTable;
    std::unique_ptr<TDataTable<tLogFormat>> m_logFormats;
    std::unique_ptr<TDataTable<tItemData>> m_itemData;
    std::unique_ptr<TDataTable<tItemTypeData>> m_itemTypeData;
    std::unique_ptr<TDataTable<tItemCommand>> m_itemCommands;
    std::unique_ptr<TDataTable<tItemDropTable>> m_itemDropTable;
};
