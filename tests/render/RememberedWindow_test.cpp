/*
 * Checks that the place and size of the window carry over from one run to the next, and that a
 * stored size no window can have is ignored. A test may write with rememberWindow, then reads with
 * recallWindow into fresh options and looks at their fields and at the captured log lines. The
 * fixture points the shared key-value store at a folder emptied for each test.
 */
#include "RememberedWindow.h"

#include "Engine/Core/Log.h"
#include "Engine/Storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace desktop {
namespace {

class RememberedWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Seed and test name together keep the tests of one run apart; the removal below clears
        // what a run with the same seed left.
        folder = std::filesystem::temp_directory_path() /
                 ("gloomhold-window-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        engine::KeyValueStore::instance().setStorageFolder(folder.string());
        engine::setLogQuiet(true);
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        // The sink holds a pointer to this fixture, so it has to go before the fixture does.
        engine::setLogSink({});
        engine::setLogQuiet(false);
        engine::KeyValueStore::instance().setStorageFolder("");
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::vector<std::string> logLines;
};

TEST_F(RememberedWindowTest, TheFirstRunOpensTheWindowAskedForInTheMiddle) {
    engine::SdlWindowOptions window;
    recallWindow(window);
    EXPECT_EQ(window.width, 540);
    EXPECT_EQ(window.height, 960);
    EXPECT_FALSE(window.positioned);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(RememberedWindowTest, TheNextRunOpensWhereAndAsLargeAsTheLastOneClosed) {
    rememberWindow({-20, 35, 720, 1280}); // a window partly off the left edge is still a place
    engine::KeyValueStore::instance().reload();
    engine::SdlWindowOptions window;
    recallWindow(window);
    EXPECT_EQ(window.width, 720);
    EXPECT_EQ(window.height, 1280);
    EXPECT_TRUE(window.positioned);
    EXPECT_EQ(window.x, -20);
    EXPECT_EQ(window.y, 35);
}

TEST_F(RememberedWindowTest, ASizeNoWindowCanHaveKeepsTheSizeAskedForWithOneLogLine) {
    // Each pair spoils one dimension only, yet both fall back to 540 × 960 and the stored place
    // (10, 10) is dropped too.
    for (const auto& [width, height] : {std::pair{0, 960}, std::pair{540, -3}, std::pair{100000, 960}}) {
        logLines.clear();
        rememberWindow({10, 10, width, height});
        engine::SdlWindowOptions window;
        recallWindow(window);
        EXPECT_EQ(window.width, 540) << width << "x" << height;
        EXPECT_EQ(window.height, 960);
        EXPECT_FALSE(window.positioned);
        EXPECT_EQ(logLines.size(), 1u);
    }
}

} // namespace
} // namespace desktop
