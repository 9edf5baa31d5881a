/*
 * Checks the raw bytes and cells of each data table, where mistakes that the game's loader passes
 * over are still visible. Every test is parameterised by a path from content::DataListFiles() and
 * reads its file afresh, so the tests share no state and can run in any order. They go from
 * encoding and line endings to the header, then to the cells and the ids. A table added to that
 * list also needs an entry in ExpectedColumns().
 */
#include "game/content/ContentFiles.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The columns each record type reads. A misspelt column is not an error to the loader: the field
// just keeps its default, so the check has to be made here.
const std::map<std::string, std::vector<std::string>>& ExpectedColumns() {
    static const std::map<std::string, std::vector<std::string>> columns = {
        {"DataList/CharacterParameter.csv",
         {"ID", "DisplayName", "OverlayColor", "DamageEffectName", "EvolveFrom", "EvolveTo", "HP", "Attack",
          "Defense", "EXP", "Power", "ActionEnergyCureValue", "ComponentName", "ActionFilePath",
          "DefaultImageName", "InventorySize"}},
        {"DataList/PlayerEXPTable.csv",
         {"ID", "EXP", "BaseAttackStrength", "MinHPAddValue", "MaxHPAddValue"}},
        {"DataList/EnemySpawnTable.csv", {"FloorID", "SpawnEnemyIds"}},
        {"DataList/LogFormat.csv", {"ID", "Format"}},
        {"DataList/ItemData.csv",
         {"ID", "DisplayName", "ItemType", "CommandIds", "ComponentNames", "Description", "ComponentParams"}},
        {"DataList/ItemTypeData.csv",
         {"ID", "IconName_S", "IconName_M", "DisplayAmountOperator", "IsVisibleAmount"}},
        {"DataList/ItemCommand.csv", {"ID", "DisplayName"}},
        {"DataList/ItemDropTable.csv", {"FloorID", "DropItemIds", "DropItemProbs"}},
    };
    return columns;
}

// Where the first malformed UTF-8 sequence starts, or npos.
size_t FindInvalidUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the sequence length: 0xC3 >> 5 is 0x6, so two bytes,
        // and 0xE3 >> 4 is 0xE, so three. A continuation byte such as 0x80 matches no pattern and
        // gets 0, which marks it as invalid at the start of a character.
        const size_t length = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 0;
        // The second condition catches a sequence cut off by the end of the text and keeps the
        // loop below from reading past it.
        if (length == 0 || i + length > text.size()) {
            return i;
        }
        for (size_t k = 1; k < length; ++k) {
            // Continuation bytes have the form 10xxxxxx; the mask keeps those top two bits.
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return i;
            }
        }
        i += length;
    }
    return std::string::npos;
}

class ContentCsvFile : public ::testing::TestWithParam<std::string> {};

TEST_P(ContentCsvFile, IsUtf8WithoutByteOrderMarkAndWithLineFeedEndings) {
    const std::string text = content::ReadShippedFile(GetParam());
    // Must stop the test here, because text.back() below is undefined on an empty string.
    ASSERT_FALSE(text.empty()) << GetParam() << " is missing or empty";
    // Searching backwards from position 0 can match at the very start alone, so the result is
    // either 0 or npos.
    EXPECT_NE(text.rfind("\xEF\xBB\xBF", 0), 0u) << "byte-order mark";
    EXPECT_EQ(text.find('\r'), std::string::npos) << "carriage return";
    EXPECT_EQ(text.back(), '\n') << "no final line feed";
    EXPECT_EQ(text.find("\n\n"), std::string::npos) << "blank line";
    EXPECT_EQ(FindInvalidUtf8(text), std::string::npos) << "malformed UTF-8";
}

TEST_P(ContentCsvFile, HasEveryColumnItsRecordReadsOnce) {
    const content::RawTable table = content::ReadRawTable(GetParam());
    // The set drops repeated names, so a size smaller than the header's reveals a duplicate.
    const std::set<std::string> header(table.header.begin(), table.header.end());
    EXPECT_EQ(header.size(), table.header.size()) << "a column is named twice";
    // at() throws for a path without an entry, so a table nobody described fails instead of
    // passing unchecked. Extra columns in the file are accepted.
    for (const std::string& column : ExpectedColumns().at(GetParam())) {
        EXPECT_EQ(header.count(column), 1u) << "missing column " << column;
    }
}

// An empty cell vanishes when the game splits the row, and every later value lands one column to
// the left: an item's description would be read as its parameters.
TEST_P(ContentCsvFile, EveryRowFillsEveryColumn) {
    const content::RawTable table = content::ReadRawTable(GetParam());
    // Without rows the loop would check nothing and the test would pass.
    ASSERT_FALSE(table.rows.empty());
    for (size_t r = 0; r < table.rows.size(); ++r) {
        const auto& row = table.rows[r];
        const std::string where = GetParam() + " line " + std::to_string(r + 2);
        EXPECT_EQ(row.size(), table.header.size()) << where << " has a different number of cells";
        // The loop follows the row's own length, which may exceed the header's; a surplus cell is
        // then reported by its number instead of a column name.
        for (size_t c = 0; c < row.size(); ++c) {
            EXPECT_FALSE(row[c].empty())
                << where << ": empty cell in column "
                << (c < table.header.size() ? table.header[c] : std::to_string(c + 1));
        }
    }
}

// Lookups take the first row of an id, so a second row with the same id could never be found.
TEST_P(ContentCsvFile, IdsAreUnique) {
    const content::RawTable table = content::ReadRawTable(GetParam());
    // A table is keyed by one of these two columns. RawColumn returns nothing for the other, so
    // that pass does no work.
    for (const char* key : {"ID", "FloorID"}) {
        std::set<std::string> seen;
        for (const std::string& id : content::RawColumn(table, key)) {
            EXPECT_TRUE(seen.insert(id).second) << key << " " << id << " appears twice";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DataList, ContentCsvFile, ::testing::ValuesIn(content::DataListFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             const std::string& path = info.param;
                             // Test names may not contain slashes or dots, so the folder and
                             // extension are cut off. In "DataList/ItemData.csv" the slash is at 8
                             // and the dot at 17, giving substr(9, 8), "ItemData".
                             return path.substr(path.find('/') + 1, path.find('.') - path.find('/') - 1);
                         });

} // namespace
