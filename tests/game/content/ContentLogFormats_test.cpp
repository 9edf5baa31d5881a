/*
 * Compares the log templates in the shipped table with a hand-kept list of the messages that the
 * game logs and the tags filled in for each. The IDs must match in both directions, and a template
 * may use only tags from its entry. The last test then fills each template with the longest names
 * and large numbers to see whether the line still fits the screen. A new message needs an entry in
 * both the table and the list.
 */
#include "game/content/ContentFiles.h"

#include "Game/DataList/DataListType.h"
#include "Game/GameInstance.h"
#include "Game/TextFunctions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Every message the game logs, by format id, with the tags its callers fill. A template may leave a
// tag out, but a tag nobody fills would be shown to the player as written.
const std::map<std::string, std::set<std::string>>& LoggedFormats() {
    // Tag sets shared by several messages, named after the tags they hold.
    static const std::set<std::string> item = {"<ItemName>"};
    static const std::set<std::string> selfItem = {"<Self>", "<ItemName>"};
    static const std::set<std::string> selfValue = {"<Self>", "<Value>"};
    static const std::set<std::string> self = {"<Self>"};
    static const std::set<std::string> target = {"<Target>"};
    // The numbering has gaps at 16, 32 and 33; a template with one of those IDs fails as never
    // logged.
    static const std::map<std::string, std::set<std::string>> formats = {
        {"1", {"<Self>", "<Target>", "<Damage>"}},
        {"2", item},
        {"3", item},
        {"4", item},
        {"5", {"<PutItem>", "<PickupItem>"}},
        {"6", item},
        {"7", item},
        {"8", item},
        {"9", selfItem},
        {"10", selfValue},
        {"11", selfValue},
        {"12", selfValue},
        {"13", selfValue},
        {"14", item},
        {"15", item},
        {"17", selfValue},
        {"18", self},
        {"19", self},
        {"20", item},
        {"21", item},
        {"22", selfValue},
        {"23", selfValue},
        {"24", target},
        {"25", target},
        {"26", target},
        {"27", selfItem},
        {"28", {"<TargetName>", "<NewName>"}},
        {"29", {}},
        {"30", selfValue},
        {"31", item},
        {"34", selfValue},
        {"35", target},
        {"36", selfValue},
        {"37", self},
        // A pick-up refused because every inventory slot is taken.
        {"38", item},
    };
    return formats;
}

std::vector<std::string> TagsOf(const std::string& text) {
    std::vector<std::string> tags;
    // The tags are later compared with the sets above, which spell them with their angle brackets.
    GetTagNames(tags, text, '<', '>');
    return tags;
}

// The longest display name of a table, to fill a template the way the longest line would read.
template <typename Record> std::string LongestName(const std::string& file) {
    const TDataTable<Record> table(file);
    std::string longest;
    for (const Record& record : table) {
        // Only a strictly longer name replaces the current one, so the first of equal length
        // stays. A table without records gives an empty string.
        if (content::CountCodePoints(record.DisplayName) > content::CountCodePoints(longest)) {
            longest = record.DisplayName;
        }
    }
    return longest;
}

class ContentLogFormats : public ::testing::Test {
protected:
    // Declared ahead of the table so that it is built before the table reads its file.
    content::ShippedResources resources;
    TDataTable<tLogFormat> formats{"DataList/LogFormat.csv"};
};

TEST_F(ContentLogFormats, EveryLoggedFormatExistsAndNoOther) {
    for (const auto& logged : LoggedFormats()) {
        tLogFormat format;
        EXPECT_TRUE(GameInstance::getInstance()->FindLogFormatById(format, logged.first)) << logged.first;
        // A template that exists but is blank would log an empty line. A failed lookup is likely
        // to be reported here as well.
        EXPECT_FALSE(format.Format.empty()) << logged.first;
    }
    for (const tLogFormat& format : formats) {
        EXPECT_EQ(LoggedFormats().count(format.ID), 1u) << "format " << format.ID << " is never logged";
    }
}

TEST_F(ContentLogFormats, TemplatesUseOnlyTheTagsTheirCallersFill) {
    for (const tLogFormat& format : formats) {
        const auto logged = LoggedFormats().find(format.ID);
        // An ID missing from the list is reported by the previous test, so it is passed over here.
        if (logged == LoggedFormats().end()) {
            continue;
        }
        for (const std::string& tag : TagsOf(format.Format)) {
            EXPECT_EQ(logged->second.count(tag), 1u) << "format " << format.ID << " uses " << tag;
        }
    }
}

// A log line is one label of 20 points across a 640-point screen, never wrapped.
TEST_F(ContentLogFormats, FilledLinesFitTheScreen) {
    // 640 points divided by 20 points a character gives 32.
    constexpr int kMaxLineLength = 32;
    const std::string character = LongestName<tCharacterParameter>("DataList/CharacterParameter.csv");
    const std::string item = LongestName<tItemData>("DataList/ItemData.csv");
    // Needs a value for every tag used in LoggedFormats(); a new tag has to be added here too. The
    // longest character name serves as both <Self> and <Target>, so format "1" is measured with
    // that name twice and a three-digit damage.
    const ValueMap longest = {{"<Self>", character},  {"<Target>", character}, {"<Damage>", 999},
                              {"<Value>", 999},       {"<ItemName>", item},    {"<PutItem>", item},
                              {"<PickupItem>", item}, {"<TargetName>", item},  {"<NewName>", item}};
    for (const tLogFormat& format : formats) {
        const std::string line = RegexFormatString(format.Format, longest);
        // A tag still present after filling has no value in the map above.
        EXPECT_TRUE(TagsOf(line).empty()) << line;
        EXPECT_LE(content::CountCodePoints(line), kMaxLineLength) << line;
    }
}

} // namespace
