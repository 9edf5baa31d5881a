/*
 * Checks how a table splits text into records, searches them and loads them from an asset file.
 * FromText is used for the splitting rules, so they can be tried without files, and the
 * constructor that takes a path is tried against the fixture folder. Reading by path goes through
 * the search paths of the shared Assets instance, which the test replaces and later puts back.
 */
#include "Game/DataList/DataListType.h"

#include "Engine/Assets/Assets.h"
#include "game/LogCapture.h"

#include <gtest/gtest.h>

namespace {

// Flattens a table to "ID=Format" strings in row order, so that a whole table can be compared with
// one expected list.
std::vector<std::string> ids(const TDataTable<tLogFormat>& table) {
    std::vector<std::string> out;
    for (const tLogFormat& record : table) {
        out.push_back(record.ID + "=" + record.Format);
    }
    return out;
}

} // namespace

TEST(TDataTableTest, EveryLineEndingGivesTheSameRecords) {
    const std::vector<std::string> expected{"a=first", "b=second"};
    // The last row may or may not have a line ending, and a lone "\r" counts as one too.
    const char* texts[] = {
        "ID,Format\na,first\nb,second",
        "ID,Format\r\na,first\r\nb,second\r\n",
        "ID,Format\ra,first\rb,second\r",
        "ID,Format\n\na,first\n\n\nb,second\n", // blank lines are skipped
        "ID,Format\r\na,first\r\n\r\nb,second\r\n\r\n",
        "\xEF\xBB\xBFID,Format\r\na,first\r\nb,second", // a byte-order mark is not part of the header
    };
    for (const char* text : texts) {
        EXPECT_EQ(ids(TDataTable<tLogFormat>::FromText(text)), expected) << text;
    }
}

TEST(TDataTableTest, TextWithoutRowsGivesAnEmptyTable) {
    // A header alone ended by "\r\n" is the easy one to get wrong: no split finds two lines in it.
    for (const char* text : {"", "ID,Format", "ID,Format\r\n", "\n\n"}) {
        EXPECT_EQ(TDataTable<tLogFormat>::FromText(text).GetLineCount(), 0) << text;
    }
}

TEST(TDataTableTest, FindCopiesTheFirstMatchAndLeavesOutAloneOnAMiss) {
    // Two rows share the ID "hit", so the result shows that the search runs from the top and stops
    // at the first match.
    const auto table = TDataTable<tLogFormat>::FromText("ID,Format\nhit,first\nhit,second\nother,x\n");
    tLogFormat out;
    EXPECT_TRUE(table.Find(out, [](const tLogFormat& record) { return record.ID == "hit"; }));
    EXPECT_EQ(out.Format, "first");
    EXPECT_FALSE(table.Find(out, [](const tLogFormat& record) { return record.ID == "none"; }));
    EXPECT_EQ(out.Format, "first");
}

TEST(TDataTableTest, ReadsAFileThroughTheAssetSearchPaths) {
    // The search paths are shared by the whole process, so they are kept here for putting back at
    // the end.
    const auto saved = engine::Assets::instance().getSearchPaths();
    engine::Assets::instance().setSearchPaths({std::string(GLOOMHOLD_FIXTURES) + "/game/instance"});
    {
        const TDataTable<tCharacterParameter> table("DataList/CharacterParameter.csv");
        // ASSERT, not EXPECT, because the lines below index into the table.
        ASSERT_EQ(table.GetLineCount(), 3);
        EXPECT_EQ(table[1].DisplayName, "スライム");
        EXPECT_EQ(table[0].InventorySize, 12) << "the last cell of a \\r\\n line has no \\r";
    }
    {
        // The constructor itself reads the file, so the capture must exist before it. A missing
        // file yields an empty table and a single report that names the path.
        LogCapture log;
        const TDataTable<tLogFormat> missing("DataList/NoSuchTable.csv");
        EXPECT_EQ(missing.GetLineCount(), 0);
        EXPECT_EQ(log.count("[ASSERT] TDataTable: "), 1);
        EXPECT_EQ(log.count("DataList/NoSuchTable.csv"), 1);
    }
    engine::Assets::instance().setSearchPaths(saved);
}
