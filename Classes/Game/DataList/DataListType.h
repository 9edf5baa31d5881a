#pragma once

#include "Engine/Core/Types.h"
#include "Game/DataList/DataListValue.h"
#include "Game/DataList/ItemData.h"
#include "Game/DataList/TDataTable.h"

#include <string>
#include <vector>

// The records of the data tables. Each fills itself from one row with Deserialize, picking values by
// column name; a missing column leaves the field at its default.

// DataList/CharacterParameter.csv: the player and every kind of enemy.
struct tCharacterParameter {
    std::string ID;
    std::string DisplayName;
    engine::Color3B OverlayColor = engine::Color3B::black(); // "r;g;b", each 0 to 255
    std::string DamageEffectName;
    std::string EvolveFrom;
    std::string EvolveTo;
    int HP = 0;
    int MaxHP = 0; // follows HP
    int MP = 100;  // not in the file
    int MaxMP = 100;
    int Attack = 0;
    int Defense = 0;
    int EXP = 0;
    int Power = 0;
    int MaxPower = 0; // follows Power
    int ActionEnergyCureValue = 0;
    std::string ComponentName;  // the behaviour component created for the character
    std::string ActionFilePath; // the character's frame-animation list
    std::string DefaultImageName;
    int InventorySize = 0;

    void Deserialize(const std::vector<std::string>& header, const std::vector<std::string>& row);
};

// DataList/PlayerEXPTable.csv: one row per player level.
struct tPlayerEXPTable {
    std::string ID; // the level, written as a decimal number
    int Level = 0;  // read from ID
    int EXP = 0;    // experience at which the level is reached
    int BaseAttackStrength = 0;
    int MinHPAddValue = 0;
    int MaxHPAddValue = 0;

    void Deserialize(const std::vector<std::string>& header, const std::vector<std::string>& row);
};

// DataList/EnemySpawnTable.csv: the enemies that may appear on each floor.
struct tEnemySpawnTable {
    int FloorID = 0;
    std::vector<std::string> SpawnEnemyIds; // tCharacterParameter IDs

    void Deserialize(const std::vector<std::string>& header, const std::vector<std::string>& row);
};

// DataList/LogFormat.csv: the templates of the message log.
struct tLogFormat {
    std::string ID;
    std::string Format; // a template with tags such as "<Self>"

    void Deserialize(const std::vector<std::string>& header, const std::vector<std::string>& row);
};
