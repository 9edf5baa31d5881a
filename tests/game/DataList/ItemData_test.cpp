/*
 * Checks the item-related records: item data with its lists and parameters, item types, commands
 * and drop tables. Texts go through RecordFrom as single-row tables, and LogCapture counts what
 * the parser reports about bad cells. Drop tables get the closest look, since their weights are
 * turned into running totals while the row is read, and those totals must never fall for a
 * weighted draw to work.
 */
#include "Game/DataList/DataListType.h"

#include "game/DataList/RecordFrom.h"
#include "game/LogCapture.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

using DropItems = std::vector<std::pair<std::string, int>>;

} // namespace

TEST(ItemDataTest, ItemDataReadsListsAndParameters) {
    const auto item = RecordFrom<tItemData>(
        "ID,DisplayName,ItemType,CommandIds,ComponentNames,Description,ComponentParams\n"
        "Potion,回復薬,1,USE;THROW;DETAIL,HealHP;Throwable,HPを回復する,A:10;B:3;A:12\n");
    EXPECT_EQ(item.ID, "Potion");
    EXPECT_EQ(item.DisplayName, "回復薬");
    EXPECT_EQ(item.ItemType, "1");
    EXPECT_EQ(item.CommandIds, (std::vector<std::string>{"USE", "THROW", "DETAIL"}));
    EXPECT_EQ(item.ComponentNames, (std::vector<std::string>{"HealHP", "Throwable"}));
    EXPECT_EQ(item.Description, "HPを回復する");
    // The three entries use only two names. ASSERT stops the test here on a wrong size, before
    // at() could throw for an absent key.
    ASSERT_EQ(item.ComponentParams.size(), 2u);
    EXPECT_EQ(item.ComponentParams.at("A"), engine::VariantValue("12")) << "the later entry wins";
    EXPECT_EQ(item.ComponentParams.at("B"), engine::VariantValue("3"));
    // Parameters stay text even when they look like numbers, so converting them is left to whoever
    // reads them.
    EXPECT_EQ(item.ComponentParams.at("B").getType(), engine::VariantValue::Type::String);
}

TEST(ItemDataTest, MalformedComponentParamsAreSkippedWithALine) {
    LogCapture log;
    const auto item =
        RecordFrom<tItemData>("ID,ComponentParams\nGun,Damage:5;Broken;Empty:;:7;Range:3:extra\n");
    // Of the five entries, "Broken" has no colon, "Empty:" no value and ":7" no name, which makes
    // the three reported lines. "Range:3:extra" is kept without a report, and what follows its
    // second colon is dropped.
    EXPECT_EQ(item.ComponentParams,
              (ValueMap{{"Damage", engine::VariantValue("5")}, {"Range", engine::VariantValue("3")}}));
    EXPECT_EQ(log.count("ComponentParams entry"), 3);
    // The report quotes the rejected entry, so the bad cell can be found in the table.
    EXPECT_EQ(log.count("\"Broken\""), 1);
}

TEST(ItemDataTest, IsVisibleAmountIsTrueOnlyForTheWordTrue) {
    // Letter case does not matter, but the cell is not trimmed: "TRUE " with its trailing space
    // counts as false.
    const std::pair<const char*, bool> cases[] = {
        {"TRUE", true}, {"true", true}, {"True", true},   {"FALSE", false},
        {"1", false},   {"yes", false}, {"TRUE ", false},
    };
    for (const auto& [cell, visible] : cases) {
        const auto type = RecordFrom<tItemTypeData>(std::string("ID,IsVisibleAmount\n3,") + cell + "\n");
        EXPECT_EQ(type.IsVisibleAmount, visible) << cell;
    }
    // With no IsVisibleAmount column the flag stays false.
    const auto type =
        RecordFrom<tItemTypeData>("ID,IconName_S,IconName_M,DisplayAmountOperator\n3,s.png,m.png,x\n");
    EXPECT_FALSE(type.IsVisibleAmount);
    EXPECT_EQ(type.IconName_S, "s.png");
    EXPECT_EQ(type.IconName_M, "m.png");
    EXPECT_EQ(type.DisplayAmountOperator, "x");
}

TEST(ItemDataTest, ItemCommandReadsIdAndCaption) {
    const auto command = RecordFrom<tItemCommand>("DisplayName,ID\n使う,USE\n");
    EXPECT_EQ(command.ID, "USE");
    EXPECT_EQ(command.DisplayName, "使う");
}

TEST(ItemDataTest, DropItemsHoldCumulativeWeights) {
    LogCapture log;
    const auto drops = RecordFrom<tItemDropTable>("FloorID,DropItemIds,DropItemProbs\n2,a;b;c,10;0;30\n");
    EXPECT_EQ(drops.FloorID, 2);
    // Each number is the running total up to and including that item: 10, 10 + 0, 10 + 0 + 30. An
    // item of weight 0 repeats the total before it, so b has no share of its own, yet it stays in
    // the list.
    EXPECT_EQ(drops.DropItems, (DropItems{{"a", 10}, {"b", 10}, {"c", 40}}));
    EXPECT_EQ(drops.ProbabilitySum, 40);
    EXPECT_TRUE(log.lines().empty());
}

// Only IDs with a weight are kept, and the sum covers exactly those, so every draw below the sum
// still lands on an item.
TEST(ItemDataTest, DropListsOfDifferentLengthsKeepThePairsAndSayWhy) {
    struct Case {
        std::string row;
        DropItems items;
        int sum;
        int asserts;
    };
    // The shorter list decides how many pairs are kept: three IDs with two weights give a at 10
    // and b at 10 + 20 = 30. Row "1" has neither list, so the lengths agree at zero and nothing is
    // reported.
    const Case cases[] = {
        {"1,a;b;c,10;20", {{"a", 10}, {"b", 30}}, 30, 1},
        {"1,a,10;20", {{"a", 10}}, 10, 1},
        {"1,a;b", {}, 0, 1}, // no weights at all
        {"1", {}, 0, 0},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const auto drops = RecordFrom<tItemDropTable>("FloorID,DropItemIds,DropItemProbs\n" + c.row + "\n");
        EXPECT_EQ(drops.DropItems, c.items) << c.row;
        EXPECT_EQ(drops.ProbabilitySum, c.sum) << c.row;
        EXPECT_EQ(log.count("[ASSERT] Deserialize: "), c.asserts) << c.row;
    }
}

TEST(ItemDataTest, NegativeAndHugeWeightsKeepTheWeightsInOrder) {
    LogCapture log;
    const auto negative = RecordFrom<tItemDropTable>("FloorID,DropItemIds,DropItemProbs\n1,a;b;c,10;-5;5\n");
    // A negative weight counts as 0, giving 10, 10, 15. Adding -5 as it stands would put b at 5,
    // below a, and the totals would no longer rise.
    EXPECT_EQ(negative.DropItems, (DropItems{{"a", 10}, {"b", 10}, {"c", 15}}));
    EXPECT_EQ(log.count("negative"), 1);

    const auto huge =
        RecordFrom<tItemDropTable>("FloorID,DropItemIds,DropItemProbs\n1,a;b,2000000000;2000000000\n");
    // The true sum, 4000000000, does not fit a 32-bit int. It is held at INT_MAX, where wrapping
    // round would have made the last total negative and broken the order checked below.
    EXPECT_EQ(huge.ProbabilitySum, INT_MAX);
    EXPECT_LE(huge.DropItems[0].second, huge.DropItems[1].second);
}
