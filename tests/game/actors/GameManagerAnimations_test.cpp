/*
 * Checks how GameManager reads animation files and action lists, and what it makes of damaged
 * ones. Loaded animations land in the global AnimationCache, where the tests look them up by name,
 * and they leave it with the manager. An action list names one animation per facing and loads its
 * animation file along with it. Failures show in the returned bool, in the captured log and in an
 * output list that has to stay unchanged. Two tests write their own files to a temporary folder
 * and add it to the search paths, which TearDown restores.
 */
#include "Game/Object/GameManager.h"

#include "Engine/Assets/Animation.h"
#include "Engine/Assets/Assets.h"
#include "game/actors/ActorWorld.h"

#include <filesystem>
#include <fstream>

using actortest::ActorWorld;

namespace {

using GameManagerAnimationsTest = ActorWorld;

// Null when the cache has no such name. Entries go when the manager goes, so do not use a result
// after that.
engine::Animation* cached(const std::string& name) {
    return engine::AnimationCache::instance().getAnimation(name);
}

} // namespace

TEST_F(GameManagerAnimationsTest, FrameAnimationsGoIntoTheCacheUntilTheManagerGoes) {
    ASSERT_TRUE(manager->LoadFrameAnimationList("FrameAnimations/Characters/Player.json"));
    const engine::Animation* walk = cached("Player_walk_front");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->getFrames().size(), 4u);
    EXPECT_FLOAT_EQ(walk->getDuration(), 0.4f) << "4 frames of 0.1 s";
    // Removing and draining together destroy the manager here and not at some later point. The
    // pointer is cleared in between so that nothing in the fixture reaches it again.
    manager->removeFromParent();
    manager = nullptr;
    engine::ReleasePool::instance().drain();
    EXPECT_EQ(cached("Player_walk_front"), nullptr);
    // restartManager loaded this one during SetUp, so lists loaded earlier are cleared as well.
    EXPECT_EQ(cached("StatusEffect_Sleep"), nullptr);
}

TEST_F(GameManagerAnimationsTest, MalformedEntriesAreSkippedAndTheRestLoads) {
    ASSERT_TRUE(manager->LoadFrameAnimationList("FrameAnimations/Characters/Player.json"));
    // Mixed.json names no sheet, so the frames of Mixed_Four can only come from sheets loaded
    // before it. Bad entries do not turn the result into false.
    EXPECT_TRUE(manager->LoadFrameAnimationList("FrameAnimations/Mixed.json"));
    const engine::Animation* four = cached("Mixed_Four");
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->getFrames().size(), 4u) << "an unknown frame name and a number yield no frame";
    EXPECT_EQ(cached("Mixed_NoSeconds"), nullptr);
    EXPECT_EQ(cached("Mixed_FramesAsText"), nullptr);
    EXPECT_EQ(log->count("Mixed.json: no \"SpriteSheet\""), 1);
    EXPECT_EQ(log->count("\"Animations\" entry"), 4);
}

TEST_F(GameManagerAnimationsTest, UnreadableFilesLoadNothing) {
    EXPECT_FALSE(manager->LoadFrameAnimationList("FrameAnimations/Nowhere.json"));
    EXPECT_EQ(log->count("[ERROR][FILE IO] Json File Not Found."), 1);
    EXPECT_FALSE(manager->LoadFrameAnimationList("ActionList/Garbled.json"));
    // Checked before LoadActionList reads the same file below, as that could log the message
    // again.
    EXPECT_EQ(log->count("[ERROR][FILE IO] Json Parse Error. Error Code "), 1);
    // Filled beforehand, so that a failed load which cleared or added to the list would show.
    ActionList list = {{"kept", {"kept", {}}}};
    EXPECT_FALSE(manager->LoadActionList(list, "ActionList/Garbled.json"));
    EXPECT_FALSE(manager->LoadActionList(list, "ActionList/NotAnObject.json"));
    EXPECT_EQ(list.size(), 1u) << "the output is left as it was";
    EXPECT_EQ(list.count("kept"), 1u);
}

TEST_F(GameManagerAnimationsTest, ActionListNamesTheSixFacingsInDirectionOrder) {
    ActionList list;
    ASSERT_TRUE(manager->LoadActionList(list, "ActionList/Player.json"));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.at("walk").name, "walk");
    // Vectors compare in order, so two swapped facings fail here even when all six names are
    // present.
    EXPECT_EQ(
        list.at("walk").animationNames,
        (std::vector<std::string>{"Player_walk_left_back", "Player_walk_back", "Player_walk_right_back",
                                  "Player_walk_left_front", "Player_walk_front", "Player_walk_right_front"}));
    // The test never loads the animation file itself, so this entry can only come from
    // LoadActionList.
    EXPECT_NE(cached("Player_attack_back"), nullptr) << "its animation file is loaded with it";
}

TEST_F(GameManagerAnimationsTest, AnActionListIsReadOncePerManager) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "gloomhold-actionlist-once";
    std::filesystem::create_directories(folder / "ActionList");
    {
        // The inner block closes the stream, so the text is written out before the manager reads
        // the file.
        std::ofstream file(folder / "ActionList" / "Once.json");
        file << R"({"AnimationFile": "FrameAnimations/Characters/Slime.json",
                   "Actions": [{"name": "wait", "left_back": "a", "back": "b", "right_back": "c",
                                "left_front": "d", "front": "e", "right_front": "f"}]})";
    }
    engine::Assets::instance().addSearchPath(folder.string(), true);
    ActionList first;
    ASSERT_TRUE(manager->LoadActionList(first, "ActionList/Once.json"));
    // With the file gone, the second load can succeed only from what the manager has kept.
    std::filesystem::remove_all(folder);
    ActionList second;
    EXPECT_TRUE(manager->LoadActionList(second, "ActionList/Once.json"));
    EXPECT_EQ(second.at("wait").animationNames, first.at("wait").animationNames);
    EXPECT_EQ(log->count("Json File Not Found"), 0);
}

// Damage the parser must not take on trust: nesting deep enough to overflow its stack, and a file
// that begins with only part of a byte-order mark. Neither loads; a whole mark is an editor's habit.
TEST_F(GameManagerAnimationsTest, DeepNestingAndPartialByteOrderMarksLoadNothing) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "gloomhold-damaged-lists";
    std::filesystem::create_directories(folder / "ActionList");
    // The brackets are balanced, so depth is the only thing wrong with this text.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string actions = R"({"Actions": [{"name": "wait", "left_back": "a", "back": "b",
        "right_back": "c", "left_front": "d", "front": "e", "right_front": "f"}]})";
    // A whole UTF-8 mark is the three bytes EF BB BF. The same action text follows one, two or
    // three of them, so the mark alone decides whether those files load.
    const std::pair<const char*, std::string> files[] = {
        {"Deep.json", "{\"Actions\": " + deep + "}"},
        {"DeepAnimations.json", "{\"Animations\": [" + deep + "]}"},
        {"HalfMark.json", "\xEF\xBB" + actions},
        {"ThirdOfAMark.json", "\xEF" + actions},
        {"WholeMark.json", "\xEF\xBB\xBF" + actions},
    };
    for (const auto& [name, text] : files) {
        // The temporary stream closes at the end of the statement, and binary mode writes the
        // bytes unchanged.
        std::ofstream(folder / "ActionList" / name, std::ios::binary) << text;
    }
    engine::Assets::instance().addSearchPath(folder.string(), true);
    ActionList list;
    EXPECT_FALSE(manager->LoadActionList(list, "ActionList/Deep.json"));
    EXPECT_FALSE(manager->LoadFrameAnimationList("ActionList/DeepAnimations.json"));
    // One message from each of the two loaders, so both limit the depth.
    EXPECT_EQ(log->count("nested deeper than"), 2);
    EXPECT_FALSE(manager->LoadActionList(list, "ActionList/HalfMark.json"));
    EXPECT_FALSE(manager->LoadActionList(list, "ActionList/ThirdOfAMark.json"));
    EXPECT_EQ(log->count("part of a byte-order mark"), 2);
    // The failing action list loads all share this list, so one check covers them together.
    EXPECT_TRUE(list.empty());
    // This text has no "AnimationFile" entry, and the list loads without one.
    EXPECT_TRUE(manager->LoadActionList(list, "ActionList/WholeMark.json"));
    EXPECT_EQ(list.count("wait"), 1u);
    std::filesystem::remove_all(folder);
}
