#include "Game/Config.h"

#include "Engine/Assets/Assets.h"
#include "game/LogCapture.h"

#include <gtest/gtest.h>

namespace {

const std::string kConfigFixtures = std::string(GLOOMHOLD_FIXTURES) + "/game/config/";

// Reads config.yml from one fixture folder; a folder that does not exist stands for a missing file.
void initializeFrom(const std::string& folder) {
    engine::Assets::instance().setSearchPaths({kConfigFixtures + folder});
    ASSERT_TRUE(Config::Initialize());
}

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override { m_savedPaths = engine::Assets::instance().getSearchPaths(); }
    void TearDown() override {
        engine::Assets::instance().setSearchPaths(m_savedPaths);
        Config::Initialize();
    }

private:
    std::vector<std::string> m_savedPaths;
};

} // namespace

TEST_F(ConfigTest, ReadsEachKindOfValueAlongItsPath) {
    initializeFrom("full");
    EXPECT_FLOAT_EQ(Config::GetFloatParameter("System/FPS", 30.0f), 60.0f);
    EXPECT_TRUE(Config::GetBoolParameter("System/IsShowDisplayStats", false));
    EXPECT_EQ(Config::GetStringParameter("System/Version", ""), "1.2.3");
    EXPECT_EQ(Config::GetIntegerParameter("InGame/ClearFloor", 20), 12);
    EXPECT_FLOAT_EQ(Config::GetFloatParameter("InGame/CureHPRate", 0.005f), 0.01f);
    EXPECT_FLOAT_EQ(Config::GetFloatParameter("InGame/MessageLog/ShowSecond", 1.0f), 2.5f);
    EXPECT_FLOAT_EQ(Config::GetFloatParameter("System/Option/MinActionSpeed", 0.7f), 0.5f);
    EXPECT_FLOAT_EQ(Config::GetFloatParameter("System/Option/ActionSpeedSliderDivNum", 2.0f), 11.0f);
    EXPECT_EQ(Config::GetStringParameter("InGame/FinishText", ""), "おわり");
    EXPECT_EQ(Config::GetStringParameter("Title/SubTitle", ""), "地下へ");
    // A number asked for as text is its text as written.
    EXPECT_EQ(Config::GetStringParameter("InGame/ClearFloor", ""), "12");
}

TEST_F(ConfigTest, AbsentKeysGiveTheCallersDefaultSilently) {
    initializeFrom("full");
    LogCapture log;
    EXPECT_FLOAT_EQ(Config::GetFloatParameter("InGame/MessageLog/FadeOutSecond", 1.0f), 1.0f);
    EXPECT_EQ(Config::GetStringParameter("Title/MessageLabel", "fallback"), "fallback");
    EXPECT_EQ(Config::GetIntegerParameter("Widget/MoveFloorAnimationLoopCount", 3), 3);
    // Keys match exactly, case included.
    EXPECT_EQ(Config::GetIntegerParameter("ingame/clearfloor", 20), 20);
    // A top-level key that contains a slash is not reached by the path of the same text.
    EXPECT_EQ(Config::GetIntegerParameter("InGame/UseMPActionCount", 10), 10);
    // Sequences have no keys.
    EXPECT_EQ(Config::GetIntegerParameter("Floors/0", 7), 7);
    EXPECT_EQ(Config::GetIntegerParameter("", 4), 4);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ConfigTest, PathWithoutSlashReadsATopLevelKey) {
    initializeFrom("full");
    // The top-level value is a mapping, which is not an integer: the default, with a line.
    LogCapture log;
    EXPECT_EQ(Config::GetIntegerParameter("InGame", 5), 5);
    EXPECT_EQ(log.count("\"InGame\""), 1);
}

TEST_F(ConfigTest, ValuesOfTheWrongKindGiveTheDefaultWithOneLine) {
    initializeFrom("full");
    struct Case {
        std::string path;
        int value;
    };
    const Case cases[] = {
        {"InGame/Broken/Number", 20},     // a word where a number is asked
        {"InGame/Broken/Fraction", 20},   // a fraction where an integer is asked
        {"InGame/Broken/Empty", 20},      // no value at all
        {"InGame/ClearFloor/Deeper", 20}, // a path that goes on below a plain value
        {"InGame/MessageLog/ShowSecond/x", 20},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(Config::GetIntegerParameter(c.path, c.value), c.value) << c.path;
        EXPECT_EQ(log.count("Config: \"" + c.path + "\""), 1) << c.path;
    }
    LogCapture log;
    EXPECT_FALSE(Config::GetBoolParameter("InGame/Broken/Number", false));
    EXPECT_EQ(Config::GetStringParameter("InGame/Broken/Empty", "none"), "none");
    EXPECT_FLOAT_EQ(Config::GetFloatParameter("InGame/Broken/Number", 1.5f), 1.5f);
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(ConfigTest, UnusableFilesGiveEveryDefaultWithOneLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"missing", "missing or empty"},
        {"empty", "missing or empty"},
        {"notyaml", "not valid YAML"},
        {"scalar", "not a mapping"},
    };
    for (const auto& [folder, reason] : cases) {
        LogCapture log;
        initializeFrom(folder);
        EXPECT_EQ(log.count(reason), 1) << folder;
        EXPECT_FLOAT_EQ(Config::GetFloatParameter("System/FPS", 30.0f), 30.0f) << folder;
        EXPECT_EQ(Config::GetIntegerParameter("InGame/ClearFloor", 20), 20) << folder;
        EXPECT_EQ(Config::GetStringParameter("System/Version", ""), "") << folder;
        EXPECT_FALSE(Config::GetBoolParameter("System/IsShowDisplayStats", false)) << folder;
        EXPECT_EQ(log.lines().size(), 1u) << folder << ": lookups in an empty tree say nothing";
    }
}

TEST_F(ConfigTest, InitializeReplacesTheEarlierTree) {
    initializeFrom("full");
    EXPECT_EQ(Config::GetIntegerParameter("InGame/ClearFloor", 20), 12);
    LogCapture quiet;
    initializeFrom("missing");
    EXPECT_EQ(Config::GetIntegerParameter("InGame/ClearFloor", 20), 20);
}
