/*
 * Checks the shipped configuration through the game's own Config getters. The fixture first
 * switches the asset search paths to the shipped resources, then loads Config, and each test reads
 * values by path. Since a getter answers a missing key with the caller's default, the tests pick
 * defaults that expose the gap: two different ones to prove a key is present, or one that fails
 * the range check that follows.
 */
#include "game/content/ContentFiles.h"

#include "Game/Config.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

enum class Kind { Float, Integer, Boolean, Text };

// Every key the game reads. The code has a default for each, so a misspelt key would go unnoticed.
const std::vector<std::pair<std::string, Kind>> kKeys = {
    {"System/FPS", Kind::Float},
    {"System/IsShowDisplayStats", Kind::Boolean},
    {"System/Version", Kind::Text},
    {"Title/MessageLabel", Kind::Text},
    {"Title/SubTitle", Kind::Text},
    {"InGame/CureHPRate", Kind::Float},
    {"InGame/UseMPActionCount", Kind::Integer},
    {"InGame/ActionSkipDistance", Kind::Integer},
    {"InGame/ClearFloor", Kind::Integer},
    {"InGame/MessageLog/ShowSecond", Kind::Float},
    {"InGame/MessageLog/FadeOutSecond", Kind::Float},
    {"InGame/FinishText", Kind::Text},
    {"InGame/GiveupModalDialogText", Kind::Text},
    {"Widget/MoveFloorAnimationLoopCount", Kind::Integer},
    {"System/Option/MinMiniMapOpacity", Kind::Float},
    {"System/Option/MaxMiniMapOpacity", Kind::Float},
    {"System/Option/MiniMapOpacitySliderDivNum", Kind::Float},
    {"System/Option/MinActionSpeed", Kind::Float},
    {"System/Option/MaxActionSpeed", Kind::Float},
    {"System/Option/ActionSpeedSliderDivNum", Kind::Float},
};

// Present, and of the asked kind, exactly when two different defaults give the same answer.
bool IsSet(const std::string& path, Kind kind) {
    // A present key ignores the default, so both calls agree; a missing key hands back two
    // different defaults. With System/FPS set to 60 the test is 60 == 60, without it -1.0e9 ==
    // 1.0e9, which is false. The defaults must therefore differ within each case, and a new Kind
    // needs its own pair.
    switch (kind) {
    case Kind::Float:
        return Config::GetFloatParameter(path, -1.0e9f) == Config::GetFloatParameter(path, 1.0e9f);
    case Kind::Integer:
        return Config::GetIntegerParameter(path, INT_MIN) == Config::GetIntegerParameter(path, INT_MAX);
    case Kind::Boolean:
        return Config::GetBoolParameter(path, false) == Config::GetBoolParameter(path, true);
    case Kind::Text:
        // Control characters serve as defaults because no real label would hold them.
        return Config::GetStringParameter(path, "\x01") == Config::GetStringParameter(path, "\x02");
    }
    // Reached just for a value outside the enumerators; it counts as not set.
    return false;
}

class ContentConfig : public ::testing::Test {
protected:
    // Members are constructed before SetUp runs, so the search paths already point at the shipped
    // folder when Config loads. A fatal failure here keeps the test body from running on unloaded
    // settings.
    void SetUp() override { ASSERT_TRUE(Config::Initialize()); }

    content::ShippedResources resources;
};

TEST_F(ContentConfig, SetsEveryKeyTheGameReads) {
    // EXPECT rather than ASSERT lets one run report every missing key.
    for (const auto& [path, kind] : kKeys) {
        EXPECT_TRUE(IsSet(path, kind)) << path;
    }
}

TEST_F(ContentConfig, VersionIsTheProjectVersion) {
    EXPECT_EQ(Config::GetStringParameter("System/Version", ""), GLOOMHOLD_VERSION);
}

// The texts are single labels without a width limit; the counts keep them on a 640-point screen
// (or inside the 514-point dialog) at the sizes they are shown in.
TEST_F(ContentConfig, TextsAreWrittenAndFitWhereTheyAreShown) {
    // Each limit is a count of code points, not of bytes.
    const std::vector<std::pair<std::string, int>> texts = {{"Title/MessageLabel", 24},
                                                            {"Title/SubTitle", 18},
                                                            {"InGame/FinishText", 20},
                                                            {"InGame/GiveupModalDialogText", 16}};
    for (const auto& [path, maxLength] : texts) {
        const std::string text = Config::GetStringParameter(path, "");
        EXPECT_FALSE(text.empty()) << path;
        // A character of three UTF-8 bytes counts once here, where text.size() would count it
        // three times.
        EXPECT_LE(content::CountCodePoints(text), maxLength) << path << ": " << text;
    }
}

TEST_F(ContentConfig, NumbersLeaveTheGamePlayable) {
    EXPECT_GT(Config::GetFloatParameter("System/FPS", 0), 0.0f);
    // The default 0 lies below the bound, so a missing key fails as surely as a bad value. The
    // other checks in this test choose their defaults the same way.
    EXPECT_GE(Config::GetIntegerParameter("InGame/ClearFloor", 0), 1);
    EXPECT_GE(Config::GetIntegerParameter("InGame/UseMPActionCount", 0), 1);
    EXPECT_GE(Config::GetIntegerParameter("Widget/MoveFloorAnimationLoopCount", 0), 1);
    // Zero is a valid minimum opacity, so the default has to be negative for a missing key to be
    // noticed.
    const float minOpacity = Config::GetFloatParameter("System/Option/MinMiniMapOpacity", -1);
    const float maxOpacity = Config::GetFloatParameter("System/Option/MaxMiniMapOpacity", -1);
    EXPECT_LE(0.0f, minOpacity);
    EXPECT_LT(minOpacity, maxOpacity);
    EXPECT_LE(maxOpacity, 255.0f);
    // Action speeds are times per action: the "max" speed is the shorter time.
    const float slowest = Config::GetFloatParameter("System/Option/MinActionSpeed", 0);
    const float fastest = Config::GetFloatParameter("System/Option/MaxActionSpeed", 0);
    EXPECT_GT(fastest, 0.0f);
    // Together with the check above, this makes both times positive and keeps the range from being
    // empty or reversed.
    EXPECT_GT(slowest, fastest);
    EXPECT_GE(Config::GetFloatParameter("System/Option/MiniMapOpacitySliderDivNum", 0), 1.0f);
    EXPECT_GE(Config::GetFloatParameter("System/Option/ActionSpeedSliderDivNum", 0), 1.0f);
}

} // namespace
