#include "Engine/Storage/KeyValueStore.h"

#include "assets/ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

using test::LogCapture;
using test::TemporaryFolder;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class KeyValueStoreTest : public testing::Test {
protected:
    void TearDown() override {
        // Never leave the store pointing at a folder that is about to be removed.
        store.setStorageFolder(parking.path());
    }

    KeyValueStore& store = KeyValueStore::instance();
    TemporaryFolder folder;
    TemporaryFolder parking;
};

TEST_F(KeyValueStoreTest, ValuesSurviveARestart) {
    store.setStorageFolder(folder.path());
    store.setFloat("ActionTime", 0.25f);
    store.setInteger("MiniMapOpacity", 200);
    store.reload();
    EXPECT_FLOAT_EQ(store.getFloat("ActionTime", 0.4f), 0.25f);
    EXPECT_EQ(store.getInteger("MiniMapOpacity", 127), 200);
    EXPECT_EQ(store.getFilePath(), folder / "settings.json");
}

TEST_F(KeyValueStoreTest, AMissingFileGivesTheDefaultsSilently) {
    LogCapture capture;
    store.setStorageFolder(folder.path());
    EXPECT_FLOAT_EQ(store.getFloat("ActionTime", 0.4f), 0.4f);
    EXPECT_EQ(store.getInteger("MiniMapOpacity", 127), 127);
    EXPECT_TRUE(capture.lines.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.json")); // reading writes nothing
}

TEST_F(KeyValueStoreTest, SettingAKeyKeepsEveryOtherKey) {
    store.setStorageFolder(folder.path());
    store.setFloat("ActionTime", 0.1f);
    store.setInteger("MiniMapOpacity", 15);
    store.setFloat("ActionTime", 0.7f);
    store.reload();
    EXPECT_FLOAT_EQ(store.getFloat("ActionTime", 0.4f), 0.7f);
    EXPECT_EQ(store.getInteger("MiniMapOpacity", 127), 15);
}

TEST_F(KeyValueStoreTest, ACorruptFileKeepsWhatCouldBeReadWithOneLogLine) {
    std::filesystem::copy_file(test::fixturePath("settings/truncated.json"), folder / "settings.json");
    const std::string damaged = readFile(folder / "settings.json");
    LogCapture capture;
    store.setStorageFolder(folder.path());
    EXPECT_FLOAT_EQ(store.getFloat("ActionTime", 0.4f), 0.25f);
    EXPECT_EQ(store.getInteger("MiniMapOpacity", 127), 200);
    EXPECT_FLOAT_EQ(store.getFloat("Missing", 1.5f), 1.5f);
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_NE(capture.lines[0].find("settings.json"), std::string::npos);
    // The damaged file is kept aside before anything replaces it.
    EXPECT_EQ(readFile(folder / "settings.json.corrupt"), damaged);

    store.setInteger("MiniMapOpacity", 100);
    store.reload();
    EXPECT_FLOAT_EQ(store.getFloat("ActionTime", 0.4f), 0.25f);
    EXPECT_EQ(store.getInteger("MiniMapOpacity", 127), 100);
    EXPECT_EQ(capture.lines.size(), 1u) << "the rewritten file is whole again";
}

TEST_F(KeyValueStoreTest, DamageOfEveryKindGivesDefaultsAndNoCrash) {
    const std::string cases[] = {
        "", "not json", "[1, 2]", "42", "{\"ActionTime\": }", "\xFF\xFE{}", "{\"ActionTime\": 0.3} trailing"};
    for (const std::string& text : cases) {
        writeFile(folder / "settings.json", text);
        LogCapture capture;
        store.setStorageFolder(folder.path());
        EXPECT_EQ(store.getInteger("MiniMapOpacity", 127), 127) << text;
        EXPECT_EQ(capture.lines.size(), 1u) << text;
    }
}

TEST_F(KeyValueStoreTest, AMissingFolderIsCreated) {
    const std::string nested = folder / "deeper/still/gloomhold";
    store.setStorageFolder(nested);
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    std::filesystem::remove_all(folder / "deeper");
    // Removed behind the store's back: the next set makes it again.
    store.setInteger("MiniMapOpacity", 90);
    store.reload();
    EXPECT_EQ(store.getInteger("MiniMapOpacity", 127), 90);
}

TEST_F(KeyValueStoreTest, NumbersReadAcrossKindsAndOtherValuesAreKept) {
    writeFile(
        folder / "settings.json",
        "{\"ActionTime\": 1, \"MiniMapOpacity\": 127.9, \"Name\": \"ゆうしゃ\", \"Extra\": {\"a\": [1, 2]}}");
    LogCapture capture;
    store.setStorageFolder(folder.path());
    EXPECT_FLOAT_EQ(store.getFloat("ActionTime", 0.4f), 1.0f);
    EXPECT_EQ(store.getInteger("MiniMapOpacity", 0), 127);
    EXPECT_FLOAT_EQ(store.getFloat("Name", 2.0f), 2.0f);
    EXPECT_EQ(capture.countContaining("\"Name\""), 1);

    store.setFloat("ActionTime", 0.4f);
    const std::string written = readFile(folder / "settings.json");
    EXPECT_NE(written.find("\"Name\": \"ゆうしゃ\""), std::string::npos) << written;
    EXPECT_NE(written.find("{\"a\":[1,2]}"), std::string::npos) << written;
    EXPECT_NE(written.find("\"ActionTime\": 0.4,"), std::string::npos) << written;
}

TEST_F(KeyValueStoreTest, NonFiniteFloatsAreRefused) {
    store.setStorageFolder(folder.path());
    store.setFloat("ActionTime", 0.3f);
    LogCapture capture;
    store.setFloat("ActionTime", std::nanf(""));
    store.setFloat("ActionTime", INFINITY);
    EXPECT_EQ(capture.lines.size(), 2u);
    store.reload();
    EXPECT_FLOAT_EQ(store.getFloat("ActionTime", 0.4f), 0.3f);
}

TEST_F(KeyValueStoreTest, AnUnwritableFolderKeepsTheValueForThisRun) {
    writeFile(folder / "blocker", "a file where the folder should be");
    LogCapture capture;
    store.setStorageFolder(folder / "blocker/gloomhold");
    store.setInteger("MiniMapOpacity", 60);
    EXPECT_EQ(store.getInteger("MiniMapOpacity", 127), 60);
    EXPECT_GE(capture.lines.size(), 2u); // the folder on switching, the write on setting
}

// A file where the folder should be, or a folder that may not be written: the game plays on with the
// values it is given and says once, not at every set, that they will not be kept.
TEST_F(KeyValueStoreTest, AFolderThatCannotBeWrittenSaysOnceThatSettingsWillNotBeKept) {
    writeFile(folder / "blocker", "a file where the folder should be");
    std::filesystem::create_directory(folder / "readonly");
    std::filesystem::permissions(folder / "readonly",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Permissions do not bind the superuser (CI runs as root); the file in the way binds everyone.
    const bool permissionsBind = ::geteuid() != 0;
    for (const std::string& unwritable : {folder / "blocker/gloomhold", folder / "readonly"}) {
        if (unwritable == folder / "readonly" && !permissionsBind) {
            continue;
        }
        store.setStorageFolder(unwritable);
        LogCapture capture;
        for (int opacity : {60, 70, 80}) {
            store.setInteger("MiniMapOpacity", opacity);
        }
        store.setFloat("ActionTime", 0.2f);
        EXPECT_EQ(store.getInteger("MiniMapOpacity", 127), 80) << unwritable;
        EXPECT_FLOAT_EQ(store.getFloat("ActionTime", 0.4f), 0.2f) << unwritable;
        ASSERT_EQ(capture.lines.size(), 1u) << unwritable;
        EXPECT_NE(capture.lines[0].find("settings will not be kept"), std::string::npos) << capture.lines[0];
    }
    std::filesystem::permissions(folder / "readonly", std::filesystem::perms::owner_all);
}

// The process may die at any moment of a write (a power cut, a kill): the file is then the old
// settings or the new ones, never a mix. A child rewrites the file without pause until it is killed
// at a random moment; the file it leaves must read whole.
TEST_F(KeyValueStoreTest, AKillInTheMiddleOfAWriteLeavesTheOldOrTheNewFile) {
    store.setStorageFolder(folder.path());
    store.setInteger("Counter", 0);
    std::mt19937 random(20261223);
    int lastSeen = 0;
    for (int round = 0; round < 25; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setLogQuiet(true);
            store.reload(); // what the last child left
            for (int value = lastSeen + 1;; ++value) {
                // A padding key makes each write long enough to be caught in the middle.
                store.setInteger("Pad" + std::to_string(value % 50), value);
                store.setInteger("Counter", value);
            }
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(500, 20000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        StoredSettings settings;
        std::string error;
        ASSERT_TRUE(parseSettingsJson(readFile(folder / "settings.json"), settings, error))
            << "round " << round << ": " << error;
        ASSERT_EQ(settings["Counter"].kind, StoredSetting::Kind::Integer);
        EXPECT_GE(settings["Counter"].integer, lastSeen) << "round " << round;
        lastSeen = settings["Counter"].integer;
    }
    EXPECT_GT(lastSeen, 0) << "the children wrote something";
}

TEST_F(KeyValueStoreTest, AnUnreadableFileGivesTheDefaultsWithALogLine) {
    std::filesystem::create_directory(folder / "settings.json");
    LogCapture capture;
    store.setStorageFolder(folder.path());
    EXPECT_EQ(store.getInteger("MiniMapOpacity", 127), 127);
    EXPECT_EQ(capture.lines.size(), 1u);
}

} // namespace
} // namespace engine
