// Recordings: their text, refused when damaged or of another version, and an autoplay run recorded
// and replayed to the same state.
#include "DesktopLoop.h"
#include "Recording.h"

#include "Engine/Assets/Assets.h"
#include "Game/RandomSeed.h"
#include "Game/Save/RunSave.h"
#include "Game/Scene/GameApplication.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace desktop {
namespace {

const char* const kVersion = "1.2.3";
const std::string kHeader = "gloomhold-recording 1\nversion 1.2.3\nseed 42\nwindow 540x960\n";

TEST(Recording, ReadsTheHeaderTheEventsAndTheEnd) {
    const Recording recording =
        parseRecording(kHeader + "3 down 270 480\n4 move 271.5 480\n4 up 271.5 480\n\nend 90\n", kVersion);
    ASSERT_TRUE(recording.ok()) << recording.error;
    EXPECT_EQ(recording.seed, 42u);
    EXPECT_EQ(recording.windowWidth, 540);
    EXPECT_EQ(recording.windowHeight, 960);
    ASSERT_EQ(recording.events.size(), 3u);
    EXPECT_EQ(recording.events[1].frame, 4);
    EXPECT_EQ(recording.events[1].event.kind, engine::PlatformEvent::Kind::TouchMoved);
    EXPECT_FLOAT_EQ(recording.events[1].event.pixel.x, 271.5f);
    EXPECT_EQ(recording.endFrame, 90);
}

TEST(Recording, AnotherVersionIsRefusedNamingBoth) {
    const Recording recording = parseRecording(kHeader + "end 5\n", "1.2.4");
    ASSERT_FALSE(recording.ok());
    EXPECT_NE(recording.error.find("Gloomhold 1.2.3"), std::string::npos) << recording.error;
    EXPECT_NE(recording.error.find("this is 1.2.4"), std::string::npos) << recording.error;
}

TEST(Recording, ADamagedRecordingIsRefusedWithItsLineNumber) {
    const struct {
        std::string text;
        const char* expected;
    } cases[] = {
        {"", "line 1:"},
        {"a film\n", "line 1: is not a Gloomhold recording"},
        {"gloomhold-recording 1\nversion\n", "line 2:"},
        {"gloomhold-recording 1\nversion 1.2.3\nseed -x\n", "line 3:"},
        {"gloomhold-recording 1\nversion 1.2.3\nseed 1\nwindow 0x960\n", "line 4:"},
        {kHeader + "3 down 270\n", "line 5:"},
        {kHeader + "3 tap 270 480\n", "line 5: \"tap\" is none of"},
        {kHeader + "3 key-down 9999\n", "line 5: wants a key number"},
        {kHeader + "3 key-up 4 sideways\n", "line 5: \"sideways\" is none of"},
        {kHeader + "3 stick 2 0\n", "line 5: the stick's x and y go from -1 to 1"},
        {kHeader + "3 down 270 480\n2 up 270 480\n", "line 6: frame 2 is earlier"},
        {kHeader + "3 down nan 480\n", "line 5:"},
        {kHeader + "3 down 270 480 7\n", "line 5:"},
        {kHeader + "3 down 270 480\n", "line 6: the recording has no \"end\" line"},
        {kHeader + "3 down 270 480\nend 2\n", "line 6: wants \"end FRAME\""},
        {kHeader + "end 9\n4 up 1 1\n", "line 6: nothing may follow"},
    };
    for (const auto& entry : cases) {
        const Recording recording = parseRecording(entry.text, kVersion);
        EXPECT_FALSE(recording.ok()) << entry.text;
        EXPECT_EQ(recording.error.rfind(entry.expected, 0), 0u) << entry.text << " -> " << recording.error;
        EXPECT_TRUE(recording.events.empty());
    }
}

TEST(Recording, AWrittenRecordingReadsBackAndAMissingOneIsNamed) {
    const std::string path =
        (std::filesystem::temp_directory_path() / "gloomhold_recording_test.txt").string();
    RecordingWriter writer;
    ASSERT_TRUE(writer.open(path, kVersion, 7, 360, 640));
    engine::PlatformEvent event;
    event.kind = engine::PlatformEvent::Kind::TouchBegan;
    event.pixel = engine::ScreenPoint(12.25f, 600.0f);
    writer.write(5, event);
    event.kind = engine::PlatformEvent::Kind::FrameResized; // no input event: not recorded
    writer.write(6, event);
    engine::PlatformEvent key;
    key.kind = engine::PlatformEvent::Kind::KeyPressed;
    key.keyPress.key = engine::Key::Greater;
    key.keyPress.shift = true;
    key.keyPress.repeat = true;
    writer.write(7, key);
    engine::PlatformEvent stick;
    stick.kind = engine::PlatformEvent::Kind::StickMoved;
    stick.stick = engine::ScreenPoint(-0.5f, 1.0f);
    writer.write(8, stick);
    writer.finish(30);
    const Recording recording = readRecording(path, kVersion);
    ASSERT_TRUE(recording.ok()) << recording.error;
    EXPECT_EQ(recording.seed, 7u);
    ASSERT_EQ(recording.events.size(), 3u);
    EXPECT_FLOAT_EQ(recording.events[0].event.pixel.x, 12.25f);
    const engine::KeyPress& press = recording.events[1].event.keyPress;
    EXPECT_EQ(recording.events[1].event.kind, engine::PlatformEvent::Kind::KeyPressed);
    EXPECT_EQ(press.key, engine::Key::Greater);
    EXPECT_TRUE(press.shift && press.repeat && !press.ctrl && !press.alt);
    EXPECT_EQ(recording.events[2].event.stick, engine::ScreenPoint(-0.5f, 1.0f));
    EXPECT_EQ(recording.endFrame, 30);
    std::remove(path.c_str());
    EXPECT_EQ(readRecording(path, kVersion).error, "cannot be read");
    EXPECT_FALSE(RecordingWriter().open("/nonexistent-gloomhold-folder/r.txt", kVersion, 1, 1, 1));
}

// An autoplay run recorded, then replayed from its file alone, ends in the same state.
TEST(Recording, AReplayedAutoplayRunReachesTheSameState) {
    engine::Assets::instance().setSearchPaths({GLOOMHOLD_RESOURCES});
    const std::string path =
        (std::filesystem::temp_directory_path() / "gloomhold_autoplay_replay.txt").string();
    DesktopOptions options;
    options.headless = true;
    options.autoplay = true;
    options.floors = 3;
    options.seeded = true;
    options.seed = 20261224u;
    options.recordFile = path;
    SeedAllRandom(options.seed);
    std::string recorded;
    ASSERT_EQ(runDesktop(options, InputScript(), Recording(), std::make_unique<GameApplication>(), &recorded),
              0);

    const Recording recording = readRecording(path, GLOOMHOLD_VERSION);
    ASSERT_TRUE(recording.ok()) << recording.error;
    EXPECT_GT(recording.events.size(), 20u);
    // The recorded run was left mid-way and saved; its recording begins with a new game.
    RunSave::Delete();
    DesktopOptions replay;
    replay.headless = true;
    replay.replayFile = path;
    replay.windowWidth = recording.windowWidth;
    replay.windowHeight = recording.windowHeight;
    SeedAllRandom(recording.seed);
    std::string replayed;
    ASSERT_EQ(runDesktop(replay, InputScript(), recording, std::make_unique<GameApplication>(), &replayed),
              0);
    EXPECT_NE(recorded.find("dungeon floor"), std::string::npos) << recorded;
    EXPECT_EQ(replayed, recorded);
    std::printf("end state: %s\n", recorded.c_str());
    std::remove(path.c_str());
}

} // namespace
} // namespace desktop
