/*
 * Checks the helpers that turn the text cells of one row into values. Header and row are parallel
 * lists: the position of a name in the header picks the cell in the row. The readers with an
 * output argument return whether they found a cell and leave the output alone when they did not,
 * while the list reader returns its list directly.
 */
#include "Game/DataList/DataListValue.h"

#include <climits>
#include <gtest/gtest.h>

TEST(DataListValueTest, GetDataListValueFindsTheCellUnderTheColumnName) {
    const std::vector<std::string> header{"ID", "EXP", "ID", "Note"};
    const std::vector<std::string> row{"7", "30", "8"};
    std::string out = "unchanged";

    EXPECT_TRUE(GetDataListValue(out, header, row, "EXP"));
    EXPECT_EQ(out, "30");
    EXPECT_TRUE(GetDataListValue(out, header, row, "ID"));
    EXPECT_EQ(out, "7") << "the first header cell of that name wins";

    out = "unchanged";
    // "Note" is at index 3 but the row has only three cells, so the lookup must check the row's
    // length as well as the header.
    EXPECT_FALSE(GetDataListValue(out, header, row, "Note")) << "the row is too short";
    EXPECT_FALSE(GetDataListValue(out, header, row, "exp")) << "names are case-sensitive";
    EXPECT_FALSE(GetDataListValue(out, header, row, "Level"));
    EXPECT_EQ(out, "unchanged");
}

TEST(DataListValueTest, NumbersReadLikeTheTablesWriteThem) {
    struct Case {
        std::string text;
        int value;
    };
    // Leading blanks and one sign are accepted, then digits are read up to the first other
    // character: "3.9" gives 3 and "0x1F" gives 0. Values beyond int are held to its limits.
    const Case cases[] = {
        {"42", 42},
        {"  -7", -7},
        {"\t+5", 5},
        {"12abc", 12},
        {"3.9", 3},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"- 3", 0},
        {"0x1F", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"-2147483648", INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseDataListNumber(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(DataListValueTest, NumberAndListReadersLeaveMissingColumnsAlone) {
    const std::vector<std::string> header{"HP", "Ids"};
    const std::vector<std::string> row{" 12", "a;;b;"};
    int hp = -1;
    EXPECT_TRUE(GetDataListNumber(hp, header, row, "HP"));
    EXPECT_EQ(hp, 12);
    int power = -1;
    EXPECT_FALSE(GetDataListNumber(power, header, row, "Power"));
    EXPECT_EQ(power, -1);
    EXPECT_EQ(GetDataListList(header, row, "Ids"), (std::vector<std::string>{"a", "b"}));
    // With no bool to return, a missing column looks the same as an empty list.
    EXPECT_TRUE(GetDataListList(header, row, "Missing").empty());
}
