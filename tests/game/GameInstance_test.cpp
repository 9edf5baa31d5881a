/*
 * Checks the shared game object that loads the data tables and the overlay shader program when it
 * is first asked for, then answers lookups from memory. SetUp points the asset search paths at the
 * fixture folder and destroys any earlier instance, so the first getInstance in a test does the
 * loading, under whatever paths are set at that moment. Lookups return a bool and fill an output
 * record only on a match. TearDown undoes the shared state: instance, cached shader, release pool
 * and search paths.
 */
#include "Game/GameInstance.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Assets/ShaderProgram.h"
#include "Engine/Core/Object.h"
#include "game/LogCapture.h"

#include <gtest/gtest.h>

namespace {

const std::string kInstanceFixture = std::string(GLOOMHOLD_FIXTURES) + "/game/instance";

class GameInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedPaths = engine::Assets::instance().getSearchPaths();
        engine::Assets::instance().setSearchPaths({kInstanceFixture});
        // An instance left from elsewhere would keep the tables it had already read, and the
        // fixture paths would then have no effect.
        GameInstance::DestroyInstance();
    }
    void TearDown() override {
        GameInstance::DestroyInstance();
        // The shader cache is separate from the instance, so its entry is removed by hand.
        // Otherwise the test with missing files, which expects no "Custom" program, could find one
        // left by an earlier test.
        engine::ShaderCache::instance().remove("Custom");
        // No frame runs here to release what the instance created this test.
        engine::ReleasePool::instance().drain();
        engine::Assets::instance().setSearchPaths(m_savedPaths);
    }

private:
    std::vector<std::string> m_savedPaths;
};

} // namespace

TEST_F(GameInstanceTest, CreatedOnceAndReadOnce) {
    GameInstance* first = GameInstance::getInstance();
    ASSERT_NE(first, nullptr);
    // With the fixture out of reach the same tables still answer: nothing is read again.
    engine::Assets::instance().setSearchPaths({});
    EXPECT_EQ(GameInstance::getInstance(), first);
    tLogFormat format;
    // A match here proves that the tables loaded under the first paths are still held in memory.
    EXPECT_TRUE(first->FindLogFormatById(format, "Attack"));
}

TEST_F(GameInstanceTest, RegistersTheOverlayProgram) {
    ASSERT_NE(GameInstance::getInstance(), nullptr);
    const engine::ShaderProgram* program = engine::ShaderCache::instance().get("Custom");
    ASSERT_NE(program, nullptr);
    EXPECT_NE(program->getFragmentSource().find("u_color"), std::string::npos);
}

TEST_F(GameInstanceTest, LooksUpEveryTableByItsKey) {
    const GameInstance* game = GameInstance::getInstance();
    tCharacterParameter character;
    // ASSERT is used for these lookups because a miss leaves the record at its defaults, and the
    // checks that follow would then say nothing about the table.
    ASSERT_TRUE(game->FindCharactorParameterById(character, "Slime"));
    EXPECT_EQ(character.DisplayName, "スライム") << "the first of two rows with the same ID";
    EXPECT_FALSE(game->FindCharactorParameterById(character, "slime"));

    tEnemySpawnTable spawn;
    ASSERT_TRUE(game->FindEnemySpawnTableByFloor(spawn, 2));
    EXPECT_EQ(spawn.SpawnEnemyIds, (std::vector<std::string>{"Slime", "Bat"}));

    tLogFormat format;
    ASSERT_TRUE(game->FindLogFormatById(format, "LevelUp"));
    EXPECT_EQ(format.Format, "<Self>はレベル<Value>になった");

    tItemData item;
    ASSERT_TRUE(game->FindItemDataById(item, "Potion"));
    EXPECT_EQ(item.ComponentParams.at("Value"), engine::VariantValue("20"));

    tItemTypeData type;
    // Item types are keyed by text, unlike floors and levels, which are looked up by int.
    ASSERT_TRUE(game->FindItemTypeDataById(type, "3"));
    EXPECT_TRUE(type.IsVisibleAmount);

    tItemCommand command;
    ASSERT_TRUE(game->FindItemCommandById(command, "THROW"));
    EXPECT_EQ(command.DisplayName, "投げる");

    tItemDropTable drops;
    ASSERT_TRUE(game->FindItemDropTableByFloor(drops, 1));
    // The sum is not a column: it was added up from the weights when the table was read.
    EXPECT_EQ(drops.ProbabilitySum, 100);

    tPlayerEXPTable level;
    ASSERT_TRUE(game->FindPlayerEXPTableByLevel(level, 2));
    EXPECT_EQ(level.EXP, 10);
}

TEST_F(GameInstanceTest, MissesLeaveTheOutputAsItWas) {
    const GameInstance* game = GameInstance::getInstance();
    tEnemySpawnTable spawn;
    // Values that neither a default record nor a table row would hold, so even a partial write or
    // a reset on a miss would show.
    spawn.FloorID = -3;
    spawn.SpawnEnemyIds = {"kept"};
    EXPECT_FALSE(game->FindEnemySpawnTableByFloor(spawn, 9)) << "no fallback to an earlier floor";
    EXPECT_EQ(spawn.FloorID, -3);
    EXPECT_EQ(spawn.SpawnEnemyIds, std::vector<std::string>{"kept"});

    tItemDropTable drops;
    drops.ProbabilitySum = 7;
    // Floor 2 has a spawn row but no drop row; the tables are searched independently of each
    // other.
    EXPECT_FALSE(game->FindItemDropTableByFloor(drops, 2));
    EXPECT_EQ(drops.ProbabilitySum, 7);

    tItemData item;
    item.DisplayName = "kept";
    EXPECT_FALSE(game->FindItemDataById(item, "Elixir"));
    EXPECT_EQ(item.DisplayName, "kept");
}

TEST_F(GameInstanceTest, LevelIsMatchedAsWritten) {
    const GameInstance* game = GameInstance::getInstance();
    tPlayerEXPTable level;
    // The table ends at level 3. Looking up by level does not settle for the nearest row, so 0 and
    // 4 both miss, whereas looking up by experience stays at level 3 however high the value goes.
    EXPECT_FALSE(game->FindPlayerEXPTableByLevel(level, 0));
    EXPECT_FALSE(game->FindPlayerEXPTableByLevel(level, 4));
    EXPECT_TRUE(game->FindPlayerEXPTableByLevel(level, 3));
}

TEST_F(GameInstanceTest, ExperienceGivesTheLevelReached) {
    // Levels 1, 2, 3 are reached at 0, 10 and 30 experience.
    const std::pair<int, int> cases[] = {{0, 1}, {9, 1}, {10, 2}, {29, 2}, {30, 3}, {1000, 3}};
    const GameInstance* game = GameInstance::getInstance();
    // Thresholds are inclusive, so each is tried exactly and one short of it: 29 is still level 2
    // and 30 is level 3.
    for (const auto& [exp, expected] : cases) {
        tPlayerEXPTable level;
        ASSERT_TRUE(game->FindPlayerEXPTableByExp(level, exp)) << exp;
        EXPECT_EQ(level.Level, expected) << exp;
    }
    // Level 1 starts at 0 experience, so -1 reaches no level at all; 42 shows that the record is
    // left alone.
    tPlayerEXPTable below;
    below.Level = 42;
    EXPECT_FALSE(game->FindPlayerEXPTableByExp(below, -1)) << "level 0 has no row";
    EXPECT_EQ(below.Level, 42);
}

TEST_F(GameInstanceTest, MissingFilesGiveEmptyTablesAndSaySo) {
    // This must come before the first getInstance, since the tables are read there.
    engine::Assets::instance().setSearchPaths({kInstanceFixture + "/no-such-folder"});
    LogCapture log;
    const GameInstance* game = GameInstance::getInstance();
    ASSERT_NE(game, nullptr);
    // One report for each of the eight tables, so a missing file does not stop the others from
    // being tried.
    EXPECT_EQ(log.count("[ASSERT] TDataTable: "), 8);
    // The failure as a whole is reported once more, yet the caller still gets a usable instance
    // and not null.
    EXPECT_EQ(log.count("[ASSERT] getInstance: failed to initialize game instance."), 1);
    tCharacterParameter character;
    EXPECT_FALSE(game->FindCharactorParameterById(character, "Slime"));
    tPlayerEXPTable level;
    // With the fixture, 0 experience gives level 1; with an empty table it is a miss like any
    // other.
    EXPECT_FALSE(game->FindPlayerEXPTableByExp(level, 0));
    EXPECT_EQ(engine::ShaderCache::instance().get("Custom"), nullptr);
}
