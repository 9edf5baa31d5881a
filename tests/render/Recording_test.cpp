// Recordings: their text, refused when damaged or of another version, and an autoplay run recorded
// and replayed to the same state.
#include "DesktopLoop.h"
#include "Recording.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Game/Object/Map.h"
#include "Game/RandomSeed.h"
#include "Game/Save/RunSave.h"
#include "Game/Scene/GameApplication.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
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

// The least the title would go on with: this version's format, a whole floor and a player.
std::string smallestSave() {
    std::string tiles;
    for (int cell = 0; cell < Map::kColumns * Map::kRows; ++cell) {
        tiles += cell == 0 ? "0" : ",0";
    }
    return "{\"format\":" + std::to_string(RunSave::kFormat) +
           ",\"version\":\"" GLOOMHOLD_VERSION "\",\"run\":{\"floor\":{\"tiles\":[" + tiles +
           "]},\"actors\":[{\"character\":\"player\"}]}}";
}

const std::string kHeader2 = "gloomhold-recording 2\nversion 1.2.3\nseed 42\nwindow 540x960\n";

TEST(Recording, TheSecondFormatCarriesTheSettingsAndTheSavedRun) {
    const std::string save = smallestSave();
    Recording recording = parseRecording(kHeader2 + "settings { \"ActionTime\" : 0.05 }\nsave " + save +
                                             "\n3 down 270 480\nend 9\n",
                                         kVersion);
    ASSERT_TRUE(recording.ok()) << recording.error;
    EXPECT_EQ(recording.format, 2);
    EXPECT_EQ(recording.start.settings, "{\"ActionTime\":0.05}");
    EXPECT_EQ(recording.start.savedRun, save);
    ASSERT_EQ(recording.events.size(), 1u);
    EXPECT_EQ(recording.endFrame, 9);

    // The blanks inside the strings stay, and so do the numbers' own texts.
    recording = parseRecording(
        kHeader2 + "settings {\t\"Name\" : \"a \\\"b c\\\" d\", \"Speed\": 1.50e0 }\nsave none\nend 9\n",
        kVersion);
    ASSERT_TRUE(recording.ok()) << recording.error;
    EXPECT_EQ(recording.start.settings, "{\"Name\":\"a \\\"b c\\\" d\",\"Speed\":1.50e0}");
    EXPECT_TRUE(recording.start.savedRun.empty());
    // The first format has neither line: the default settings and a new game.
    recording = parseRecording(kHeader + "end 9\n", kVersion);
    ASSERT_TRUE(recording.ok()) << recording.error;
    EXPECT_EQ(recording.format, 1);
    EXPECT_EQ(recording.start.settings, "{}");
    EXPECT_TRUE(recording.start.savedRun.empty());
}

TEST(Recording, ADamagedStartOrAnUnknownFormatIsRefusedWithItsLineNumber) {
    const std::string save = smallestSave();
    const struct {
        std::string text;
        const char* expected;
    } cases[] = {
        {"gloomhold-recording 3\n", "line 1: recording format 3 is unknown to this version"},
        {"gloomhold-recording 0\n", "line 1: recording format 0 is unknown"},
        {"gloomhold-recording two\n", "line 1: is not a Gloomhold recording"},
        {kHeader2, "line 5: the recording ends before its header (version, seed, window, settings, save)"},
        {kHeader2 + "end 9\n", "line 5: wants \"settings {...}\""},
        {kHeader2 + "settings [1]\n", "line 5: the settings are damaged: it is no JSON object"},
        {kHeader2 + "settings {\"ActionTime\":\n", "line 5: the settings are damaged"},
        {kHeader2 + "settings {}\nend 9\n", "line 6: wants \"save none\" or \"save {...}\""},
        {kHeader2 + "settings {}\nsave " + save.substr(0, save.size() / 2) + "\nend 9\n",
         "line 6: the saved run it went on with is damaged"},
        {kHeader2 + "settings {}\nsave {\"format\":1}\nend 9\n",
         "line 6: the saved run it went on with is damaged: it is no save of this version"},
        {kHeader2 + "settings {}\nsave {\"format\":" + std::to_string(RunSave::kFormat) +
             ",\"version\":\"" GLOOMHOLD_VERSION "\"}\nend 9\n",
         "line 6: the saved run it went on with is damaged: it holds no floor"},
        {kHeader2 + "settings {}\nsave " + save + "\n3 down 270 480\n",
         "line 8: the recording has no \"end\""},
    };
    for (const auto& entry : cases) {
        const Recording recording = parseRecording(entry.text, kVersion);
        EXPECT_FALSE(recording.ok()) << entry.text;
        EXPECT_EQ(recording.error.rfind(entry.expected, 0), 0u) << entry.text << " -> " << recording.error;
    }
}

TEST(Recording, AWrittenRecordingReadsBackAndAMissingOneIsNamed) {
    const std::string path =
        (std::filesystem::temp_directory_path() / "gloomhold_recording_test.txt").string();
    RecordingWriter writer;
    RecordedStart start;
    start.settings = "{\"ActionTime\":0.05,\"MiniMapOpacity\":90}";
    ASSERT_TRUE(writer.open(path, kVersion, 7, 360, 640, start));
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
    EXPECT_EQ(recording.format, 2);
    EXPECT_EQ(recording.start.settings, start.settings);
    EXPECT_TRUE(recording.start.savedRun.empty());
    std::remove(path.c_str());
    EXPECT_EQ(readRecording(path, kVersion).error, "cannot be read");
    EXPECT_FALSE(RecordingWriter().open("/nonexistent-gloomhold-folder/r.txt", kVersion, 1, 1, 1, start));
}

// Runs of the program in this process, recorded and replayed, beside the player's own data folder
// (the test environment's).
class RecordedRun : public ::testing::Test {
protected:
    using Files = std::map<std::string, std::string>;

    void SetUp() override {
        engine::Assets::instance().setSearchPaths({GLOOMHOLD_RESOURCES});
        // The tests run side by side in processes of their own: each records into a file of its own.
        m_recording = (std::filesystem::temp_directory_path() /
                       ("gloomhold_replay_" + std::to_string(getpid()) + "_" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt"))
                          .string();
        RunSave::Delete();
        std::filesystem::remove(engine::KeyValueStore::instance().getFilePath());
        engine::KeyValueStore::instance().reload();
    }
    void TearDown() override { std::remove(m_recording.c_str()); }

    // An autoplay run of `floors` floors, recorded when `record`; its end state.
    std::string autoplay(uint32_t seed, int floors, bool record) {
        DesktopOptions options;
        options.headless = true;
        options.autoplay = true;
        options.floors = floors;
        options.seeded = true;
        options.seed = seed;
        options.recordFile = record ? m_recording : "";
        SeedAllRandom(options.seed);
        std::string state;
        EXPECT_EQ(
            runDesktop(options, InputScript(), Recording(), std::make_unique<GameApplication>(), &state), 0);
        return state;
    }
    std::string replay(const Recording& recording) {
        DesktopOptions options;
        options.headless = true;
        options.replayFile = m_recording;
        options.windowWidth = recording.windowWidth;
        options.windowHeight = recording.windowHeight;
        SeedAllRandom(recording.seed);
        std::string state;
        EXPECT_EQ(runDesktop(options, InputScript(), recording, std::make_unique<GameApplication>(), &state),
                  0);
        return state;
    }
    // Every file of the player's data folder, by name, with its bytes.
    static Files playersFiles() {
        Files files;
        for (const auto& entry :
             std::filesystem::directory_iterator(engine::KeyValueStore::instance().getStorageFolder())) {
            std::ifstream file(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << file.rdbuf();
            files[entry.path().filename().string()] = bytes.str();
        }
        return files;
    }

    std::string m_recording;
};

// An autoplay run recorded from a new game, then replayed from its file alone, ends in the same state,
// and so does the same recording in the first format, which knew nothing of saved runs.
TEST_F(RecordedRun, AReplayedAutoplayRunReachesTheSameState) {
    const std::string recorded = autoplay(20261224u, 3, true);
    const Recording recording = readRecording(m_recording, GLOOMHOLD_VERSION);
    ASSERT_TRUE(recording.ok()) << recording.error;
    EXPECT_GT(recording.events.size(), 20u);
    EXPECT_TRUE(recording.start.savedRun.empty());
    // The recorded run was left mid-way and saved; its replay must not go on with that save.
    ASSERT_TRUE(RunSave::Exists());
    EXPECT_NE(recorded.find("dungeon floor"), std::string::npos) << recorded;
    EXPECT_EQ(replay(recording), recorded);

    std::ifstream file(m_recording, std::ios::binary);
    std::string firstFormat = "gloomhold-recording 1\n";
    int number = 0;
    for (std::string line; std::getline(file, line);) {
        if (++number != 1 && number != 5 && number != 6) {
            firstFormat += line + "\n";
        }
    }
    const Recording old = parseRecording(firstFormat, GLOOMHOLD_VERSION);
    ASSERT_TRUE(old.ok()) << old.error;
    EXPECT_EQ(old.format, 1);
    EXPECT_EQ(replay(old), recorded);
    std::printf("end state: %s\n", recorded.c_str());
}

// A run recorded while it went on with a saved run, at a walking speed of the player's own, replays
// to the same floor, turn, hit points and items from the recording alone, while the player's data
// folder (another save, other settings by then) stays as it was to the byte. The recorded taps come
// as fast as actions of no time allow: replayed at the default speed, or the player's slower one,
// they would fall into moves still under way and the run would go elsewhere.
TEST_F(RecordedRun, ARecordingThatContinuesASaveReplaysItWithoutTouchingThePlayersFolder) {
    engine::KeyValueStore::instance().setFloat("ActionTime", 0.0f);
    autoplay(7u, 1, false);
    ASSERT_TRUE(RunSave::Exists());
    const std::string save = playersFiles()[RunSave::kFileName];
    const std::string recorded = autoplay(11u, 1, true);
    const Recording recording = readRecording(m_recording, GLOOMHOLD_VERSION);
    ASSERT_TRUE(recording.ok()) << recording.error;
    EXPECT_EQ(recording.start.savedRun, save); // the game's save is one line already, carried as it is
    EXPECT_NE(recording.start.settings.find("\"ActionTime\":0.0"), std::string::npos)
        << recording.start.settings;

    // The player plays on after the recording: another save, another walking speed.
    autoplay(13u, 1, false);
    engine::KeyValueStore::instance().setFloat("ActionTime", 2.0f);
    const Files before = playersFiles();
    ASSERT_EQ(before.count(RunSave::kFileName), 1u);
    ASSERT_EQ(before.count("settings.json"), 1u);

    const std::string replayed = replay(recording);
    EXPECT_NE(recorded.find("dungeon floor"), std::string::npos) << recorded;
    EXPECT_EQ(replayed, recorded);
    EXPECT_EQ(playersFiles(), before);
    EXPECT_FLOAT_EQ(engine::KeyValueStore::instance().getFloat("ActionTime", 0.0f), 2.0f);
    std::printf("recorded from a save: %s\n", recorded.c_str());
}

} // namespace
} // namespace desktop
