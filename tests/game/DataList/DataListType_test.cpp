/*
 * Parses small CSV texts into the table record types and checks the fields that come out. The text
 * goes through RecordFrom, which builds a TDataTable, expects exactly one row in it and hands back
 * that record by value. A record is therefore judged only by its header line and its one row; no
 * asset files are involved. Where the diagnostics matter, a LogCapture is set up before the parse
 * so that the lines it produces can be counted.
 */
#include "Game/DataList/DataListType.h"

#include "game/DataList/RecordFrom.h"
#include "game/LogCapture.h"

#include <gtest/gtest.h>

TEST(DataListTypeTest, CharacterParameterReadsEveryColumn) {
    // Adjacent string literals join, so "Actions/" and "Slime.json" form a single cell. Commas
    // separate cells, which is why the colour inside its cell uses semicolons.
    const auto record = RecordFrom<tCharacterParameter>(
        "ID,DisplayName,OverlayColor,DamageEffectName,EvolveFrom,EvolveTo,HP,Attack,Defense,EXP,Power,"
        "ActionEnergyCureValue,ComponentName,ActionFilePath,DefaultImageName,InventorySize\n"
        "Slime,スライム,40;200;60,hit,Egg,KingSlime,30,4,2,5,100,1,SimpleEnemy,Actions/"
        "Slime.json,slime.png,3\n");
    EXPECT_EQ(record.ID, "Slime");
    EXPECT_EQ(record.DisplayName, "スライム");
    EXPECT_EQ(record.OverlayColor, engine::Color3B(40, 200, 60));
    EXPECT_EQ(record.DamageEffectName, "hit");
    EXPECT_EQ(record.EvolveFrom, "Egg");
    EXPECT_EQ(record.EvolveTo, "KingSlime");
    // One HP cell fills both the current and the maximum value, and Power works the same way, so a
    // fresh record starts full.
    EXPECT_EQ(record.HP, 30);
    EXPECT_EQ(record.MaxHP, 30);
    EXPECT_EQ(record.Power, 100);
    EXPECT_EQ(record.MaxPower, 100);
    EXPECT_EQ(record.MP, 100);
    EXPECT_EQ(record.MaxMP, 100);
    EXPECT_EQ(record.Attack, 4);
    EXPECT_EQ(record.Defense, 2);
    EXPECT_EQ(record.EXP, 5);
    EXPECT_EQ(record.ActionEnergyCureValue, 1);
    EXPECT_EQ(record.ComponentName, "SimpleEnemy");
    EXPECT_EQ(record.ActionFilePath, "Actions/Slime.json");
    EXPECT_EQ(record.DefaultImageName, "slime.png");
    EXPECT_EQ(record.InventorySize, 3);
}

TEST(DataListTypeTest, CharacterParameterKeepsDefaultsForMissingColumns) {
    LogCapture log;
    const auto record = RecordFrom<tCharacterParameter>("ID,Unknown\nBat,whatever\n");
    EXPECT_EQ(record.ID, "Bat");
    EXPECT_EQ(record.OverlayColor, engine::Color3B(0, 0, 0));
    EXPECT_EQ(record.HP, 0);
    EXPECT_EQ(record.MaxHP, 0);
    // MP is 100 here although the table has no Power column, so in the test above it is a default
    // too and not a copy of Power.
    EXPECT_EQ(record.MP, 100);
    EXPECT_EQ(record.MaxMP, 100);
    EXPECT_EQ(record.ComponentName, "");
    EXPECT_TRUE(log.lines().empty()) << "a missing column is not reported";
}

TEST(DataListTypeTest, OverlayColorKeepsWhatItCanRead) {
    struct Case {
        std::string cell;
        engine::Color3B color;
        int lines;
    };
    // Fewer than three parts leave the rest at 0 and log one line: "10;20" gives (10, 20, 0). A
    // fourth part is ignored and words read as 0, both silently.
    const Case cases[] = {
        {"255;128;0", {255, 128, 0}, 0}, {"10;20", {10, 20, 0}, 1},        {"7", {7, 0, 0}, 1},
        {"300;-5;7", {255, 0, 7}, 0}, // held to a byte
        {"1;2;3;4", {1, 2, 3}, 0},       {"red;green;blue", {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        // A capture per case keeps the count from including lines of earlier cases.
        LogCapture log;
        const auto record = RecordFrom<tCharacterParameter>("ID,OverlayColor\nX," + c.cell + "\n");
        EXPECT_EQ(record.OverlayColor, c.color) << c.cell;
        EXPECT_EQ(log.count("OverlayColor"), c.lines) << c.cell;
    }
}

TEST(DataListTypeTest, PlayerEXPTableFindsColumnsByName) {
    // The same row in two column orders must give the same record, because cells are matched by
    // header name and not by position.
    for (const char* text : {"ID,EXP,BaseAttackStrength\n4,50,9\n", "EXP,BaseAttackStrength,ID\n50,9,4\n"}) {
        const auto record = RecordFrom<tPlayerEXPTable>(text);
        EXPECT_EQ(record.ID, "4") << text;
        // Level has no column of its own: it is the ID text read as a number, "4" giving 4.
        EXPECT_EQ(record.Level, 4) << text;
        EXPECT_EQ(record.EXP, 50) << text;
        EXPECT_EQ(record.BaseAttackStrength, 9) << text;
        EXPECT_EQ(record.MinHPAddValue, 0) << text;
    }
    EXPECT_EQ(RecordFrom<tPlayerEXPTable>("EXP\n5\n").Level, 0) << "no ID gives level 0";
}

// An empty cell is dropped, so the cells after it move left under the wrong header.
TEST(DataListTypeTest, EmptyCellShiftsTheRestOfTheRow) {
    // The row splits into "1" and "5", so 5 lands under EXP and BaseAttackStrength has no cell
    // left.
    const auto record = RecordFrom<tPlayerEXPTable>("ID,EXP,BaseAttackStrength\n1,,5\n");
    EXPECT_EQ(record.EXP, 5);
    EXPECT_EQ(record.BaseAttackStrength, 0);
}

TEST(DataListTypeTest, EnemySpawnTableAndLogFormat) {
    // Empty parts between or after semicolons are dropped, so this cell holds two IDs and not
    // four.
    const auto spawn = RecordFrom<tEnemySpawnTable>("FloorID,SpawnEnemyIds\n3,Slime;;Bat;\n");
    EXPECT_EQ(spawn.FloorID, 3);
    EXPECT_EQ(spawn.SpawnEnemyIds, (std::vector<std::string>{"Slime", "Bat"}));
    EXPECT_TRUE(RecordFrom<tEnemySpawnTable>("FloorID\n3\n").SpawnEnemyIds.empty());

    const auto format = RecordFrom<tLogFormat>("Format,ID\n<Self>は<Value>の経験値を得た,GetEXP\n");
    EXPECT_EQ(format.ID, "GetEXP");
    EXPECT_EQ(format.Format, "<Self>は<Value>の経験値を得た");
}
