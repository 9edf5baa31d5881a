#include "game/content/ContentFiles.h"

#include "Game/Config.h"
#include "Game/DataList/DataListType.h"
#include "Game/GameInstance.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The character bodies the art provides; enemy kinds share them and differ by tint.
const std::set<std::string> kBodies = {"Player", "Slime", "Bat", "Rat", "Skeleton", "Ghost", "Golem"};
const std::set<std::string> kDamageEffects = {"DamageEffect_Slash", "DamageEffect_Blow", "DamageEffect_Bite",
                                              "DamageEffect_Magic"};
// Energy gain per turn is looked up by ActionEnergyCureValue / 10 in a table of four entries.
constexpr int kEnergyTableSize = 4;

class ContentCharacters : public ::testing::Test {
protected:
    void SetUp() override { Config::Initialize(); }

    const GameInstance& game() const { return *GameInstance::getInstance(); }

    content::ShippedResources resources;
    TDataTable<tCharacterParameter> characters{"DataList/CharacterParameter.csv"};
    TDataTable<tPlayerEXPTable> levels{"DataList/PlayerEXPTable.csv"};
};

// The body named by the action list must be the body of the first frame too, or the actor would
// stand in one sprite and walk in another.
std::string BodyOf(const tCharacterParameter& character) {
    const std::string prefix = "ActionList/";
    const std::string suffix = ".json";
    const std::string& path = character.ActionFilePath;
    if (path.rfind(prefix, 0) != 0 || path.size() <= prefix.size() + suffix.size() ||
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return {};
    }
    return path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
}

TEST_F(ContentCharacters, PlayerStartsAsTheHeaderShowsAndLevelsUpFromItsOwnRow) {
    tCharacterParameter player;
    ASSERT_TRUE(game().FindCharactorParameterById(player, "Player"));
    EXPECT_EQ(player.ComponentName, "player_input");
    EXPECT_EQ(player.HP, 15) << "the header starts at 15/15";
    // The inventory window shows two pages of twelve.
    EXPECT_GE(player.InventorySize, 1);
    EXPECT_LE(player.InventorySize, 24);
    EXPECT_EQ(player.OverlayColor, engine::Color3B::black()) << "the player is drawn in its own colours";
    EXPECT_EQ(BodyOf(player), "Player");
    EXPECT_GT(player.Power, 0);

    // A level-up adds the difference of BaseAttackStrength between two rows, so the record's Attack
    // has to be the first row's.
    tPlayerEXPTable first;
    ASSERT_TRUE(game().FindPlayerEXPTableByLevel(first, 1));
    EXPECT_EQ(player.Attack, first.BaseAttackStrength);
}

TEST_F(ContentCharacters, EnemiesUseTheEnemyBehaviourAndASharedBody) {
    int enemies = 0;
    int fastEnemies = 0;
    std::set<std::string> names;
    for (const tCharacterParameter& character : characters) {
        SCOPED_TRACE(character.ID);
        EXPECT_TRUE(names.insert(character.DisplayName).second)
            << "two kinds share the name " << character.DisplayName;
        const std::string body = BodyOf(character);
        EXPECT_EQ(kBodies.count(body), 1u) << character.ActionFilePath;
        EXPECT_EQ(character.DefaultImageName, body + "_front_wait_1.png");
        EXPECT_EQ(kDamageEffects.count(character.DamageEffectName), 1u) << character.DamageEffectName;
        EXPECT_GT(character.HP, 0);
        EXPECT_GT(character.ActionEnergyCureValue, 0);
        EXPECT_LT(character.ActionEnergyCureValue / 10, kEnergyTableSize);
        if (character.ID == "Player") {
            continue;
        }
        ++enemies;
        fastEnemies += character.ActionEnergyCureValue >= 20 ? 1 : 0;
        EXPECT_EQ(character.ComponentName, "SimpleEnemy");
        EXPECT_NE(body, "Player");
        EXPECT_GT(character.EXP, 0) << "killing it must be worth something";
    }
    EXPECT_GE(enemies, 12);
    EXPECT_GE(fastEnemies, 1);
}

// Each piece is stored in one byte by the loader, so 300 would quietly become 44.
TEST_F(ContentCharacters, OverlayColoursAreThreeBytes) {
    const content::RawTable table = content::ReadRawTable("DataList/CharacterParameter.csv");
    for (const std::string& cell : content::RawColumn(table, "OverlayColor")) {
        const auto pieces = content::SplitKeepingEmpty(cell, ';');
        ASSERT_EQ(pieces.size(), 3u) << cell;
        for (const std::string& piece : pieces) {
            ASSERT_TRUE(content::IsDecimalInteger(piece)) << cell;
            EXPECT_GE(std::stoi(piece), 0) << cell;
            EXPECT_LE(std::stoi(piece), 255) << cell;
        }
    }
}

TEST_F(ContentCharacters, EvolutionLinksNameOtherKinds) {
    for (const tCharacterParameter& character : characters) {
        for (const std::string& link : {character.EvolveFrom, character.EvolveTo}) {
            tCharacterParameter other;
            EXPECT_TRUE(link == "None" ||
                        (game().FindCharactorParameterById(other, link) && link != character.ID))
                << character.ID << " links to " << link;
        }
    }
}

// The level found for a large experience is the row counted by the table's length, so the rows
// must be numbered from 1 without gaps and their thresholds must rise.
TEST_F(ContentCharacters, ExperienceTableRunsFromLevelOneWithoutGaps) {
    ASSERT_GE(levels.GetLineCount(), 30);
    for (int i = 0; i < levels.GetLineCount(); ++i) {
        const tPlayerEXPTable& row = levels[i];
        SCOPED_TRACE("row " + row.ID);
        EXPECT_EQ(row.ID, std::to_string(i + 1));
        EXPECT_LE(0, row.MinHPAddValue);
        EXPECT_LE(row.MinHPAddValue, row.MaxHPAddValue);
        if (i == 0) {
            EXPECT_EQ(row.EXP, 0) << "a new player is level 1";
            continue;
        }
        EXPECT_GT(row.EXP, levels[i - 1].EXP);
        EXPECT_GE(row.BaseAttackStrength, levels[i - 1].BaseAttackStrength);
        tPlayerEXPTable reached;
        ASSERT_TRUE(game().FindPlayerEXPTableByExp(reached, row.EXP));
        EXPECT_EQ(reached.Level, row.Level);
    }
    tPlayerEXPTable top;
    ASSERT_TRUE(game().FindPlayerEXPTableByExp(top, levels.back().EXP * 10));
    EXPECT_EQ(top.Level, levels.GetLineCount());
}

// A floor without a row spawns nothing; every kind must appear on some floor.
TEST_F(ContentCharacters, EveryFloorSpawnsEnemiesAndEveryEnemySpawnsSomewhere) {
    const int lastFloor = Config::GetIntegerParameter("InGame/ClearFloor", 20);
    ASSERT_GE(lastFloor, 1);
    std::set<std::string> spawned;
    for (int floor = 1; floor <= lastFloor; ++floor) {
        SCOPED_TRACE("floor " + std::to_string(floor));
        tEnemySpawnTable spawns;
        ASSERT_TRUE(game().FindEnemySpawnTableByFloor(spawns, floor));
        EXPECT_FALSE(spawns.SpawnEnemyIds.empty());
        for (const std::string& id : spawns.SpawnEnemyIds) {
            tCharacterParameter enemy;
            EXPECT_TRUE(game().FindCharactorParameterById(enemy, id)) << id;
            EXPECT_EQ(enemy.ComponentName, "SimpleEnemy") << id;
            spawned.insert(id);
        }
    }
    for (const tCharacterParameter& character : characters) {
        EXPECT_TRUE(character.ID == "Player" || spawned.count(character.ID) == 1)
            << character.ID << " never spawns";
    }
}

} // namespace
