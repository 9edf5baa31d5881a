/*
 * Checks how file names are resolved against an ordered list of search folders and how files are
 * read. Each test sets its own list on the shared `Assets` object, then asks for paths, existence
 * or contents of fixture files. The base fixture puts the earlier list back, so tests do not
 * affect each other.
 */
#include "Engine/Assets/Assets.h"

#include "assets/ServicesTestSupport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::fixturePath;

class AssetsTest : public test::SearchPathsTest {
protected:
    AssetsTest() : SearchPathsTest({}) {}

    // The process-wide object, not a copy: a changed search list stays in force until the base
    // fixture restores it.
    Assets& assets = Assets::instance();
};

TEST_F(AssetsTest, FirstSearchPathHoldingTheFileWins) {
    assets.setSearchPaths({fixturePath("search/first"), fixturePath("search/second")});
    EXPECT_EQ(assets.readText("shared.txt"), "first\n");
    EXPECT_EQ(assets.fullPath("shared.txt"), fixturePath("search/first") + "/shared.txt");
    // Not in the first folder: found in the next one.
    EXPECT_EQ(assets.readText("only-second.txt"), "only in second\n");
}

TEST_F(AssetsTest, AddingAtTheFrontOverridesAndAListedFolderMovesInsteadOfRepeating) {
    assets.setSearchPaths({fixturePath("search/first")});
    // `true` puts the folder in front, so its `shared.txt` now hides the one in the first folder.
    assets.addSearchPath(fixturePath("search/second"), true);
    EXPECT_EQ(assets.readText("shared.txt"), "second\n");

    // Without the flag the folder goes to the end. It is already listed, so [second, first]
    // becomes [first, second] and not a list of three.
    assets.addSearchPath(fixturePath("search/second"));
    EXPECT_EQ(assets.getSearchPaths(),
              (std::vector<std::string>{fixturePath("search/first"), fixturePath("search/second")}));
    EXPECT_EQ(assets.readText("shared.txt"), "first\n");
}

TEST_F(AssetsTest, FolderWrittenWithATrailingSlashResolvesTheSame) {
    assets.setSearchPaths({fixturePath("search/first/")});
    EXPECT_EQ(assets.fullPath("shared.txt"), fixturePath("search/first") + "/shared.txt");
}

TEST_F(AssetsTest, MissingFilesReadAsEmptyWithoutALogLine) {
    assets.setSearchPaths({fixturePath("search/first"), fixturePath("search/second")});
    // Opened after the list is set, so it records just the lookups below.
    test::LogCapture capture;
    for (const std::string& name :
         {std::string("absent.txt"), std::string(""), std::string("/no/such/file")}) {
        EXPECT_EQ(assets.fullPath(name), "") << name;
        EXPECT_FALSE(assets.exists(name)) << name;
        EXPECT_EQ(assets.readText(name), "") << name;
        EXPECT_TRUE(assets.readBytes(name).empty()) << name;
    }
    EXPECT_TRUE(capture.lines.empty());
}

TEST_F(AssetsTest, AFolderIsNotAFile) {
    assets.setSearchPaths({fixturePath("search")});
    // The name does exist on disk, so a check for mere existence would wrongly accept it.
    EXPECT_FALSE(assets.exists("first"));
    EXPECT_EQ(assets.readText("first"), "");
}

TEST_F(AssetsTest, WithoutSearchPathsOnlyAbsolutePathsResolve) {
    assets.setSearchPaths({});
    EXPECT_FALSE(assets.exists("shared.txt"));
    const std::string absolute = fixturePath("search/first/shared.txt");
    // An absolute path comes back unchanged.
    EXPECT_EQ(assets.fullPath(absolute), absolute);
    EXPECT_EQ(assets.readText(absolute), "first\n");
}

TEST_F(AssetsTest, ReadsBinaryFilesWhole) {
    assets.setSearchPaths({fixturePath("sheet")});
    const std::vector<uint8_t> bytes = assets.readBytes("Tiles.png");
    // Stops the test here if the file was not read, because the next lines index into the bytes. A
    // PNG starts with an eight-byte signature, 0x89 and `P` first.
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[0], 0x89);
    EXPECT_EQ(bytes[1], 'P');
    // Reading as text must not stop at a zero byte or convert line ends; either would change the
    // size.
    EXPECT_EQ(assets.readText("Tiles.png").size(), bytes.size());
}

} // namespace
} // namespace engine
