/*
 * Writes small files into a temporary folder and checks that a write either replaces the target
 * completely or leaves everything as it was. Counting the folder's entries afterwards shows
 * whether a temporary file was left over.
 */
#include "Engine/Storage/AtomicFile.h"

#include "assets/ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Reads in binary so that line endings stay as written; a file that cannot be opened gives an
// empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(AtomicFile, ReplacesTheFileAndLeavesNoTemporaryBehind) {
    test::TemporaryFolder folder;
    const std::string path = folder / "settings.json";
    ASSERT_TRUE(writeFileAtomically(path, "first"));
    ASSERT_TRUE(writeFileAtomically(path, "second, longer than the first"));
    EXPECT_EQ(readFile(path), "second, longer than the first");
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1u);
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFileAndSaysWhy) {
    test::TemporaryFolder folder;
    test::LogCapture capture;
    // The missing folder is not created on the way, so the write fails and logs one line.
    EXPECT_FALSE(writeFileAtomically(folder / "missing/settings.json", "x"));
    EXPECT_EQ(capture.lines.size(), 1u);

    // The rename cannot replace a folder: the write fails and the folder is untouched.
    std::filesystem::create_directory(folder / "taken");
    EXPECT_FALSE(writeFileAtomically(folder / "taken", "x"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken"));
    // The capture spans both failures, so the count includes the line from the first.
    EXPECT_EQ(capture.lines.size(), 2u);
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1u) << "no temporary file left behind";
}

} // namespace
} // namespace engine
