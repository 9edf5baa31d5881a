/*
 * Checks the text form of identifiers, how they compare, and that copying, moving and assigning
 * keep their value. The call operator gives the text, which the format checks read by position.
 */
#include "Game/tUUID.h"

#include <cctype>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// The 36 characters are 32 hexadecimal digits in groups of 8, 4, 4, 4 and 12, with dashes at 8,
// 13, 18 and 23 between them.
bool isLowerCaseUuidText(const std::string& text) {
    if (text.size() != 36) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        // The cast matters because isdigit is undefined for a negative char.
        if (dash ? c != '-' : !(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST(tUUIDTest, CreateGivesDistinctLowerCaseIdentifiers) {
    const tUUID first = tUUID::create();
    const tUUID second = tUUID::create();
    EXPECT_TRUE(isLowerCaseUuidText(first())) << first();
    EXPECT_TRUE(isLowerCaseUuidText(second())) << second();
    EXPECT_NE(first(), second());
    EXPECT_NE(first, second);
}

TEST(tUUIDTest, ComparesIgnoringCaseButNotLength) {
    const tUUID created = tUUID::create();
    std::string upper = created();
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(created, tUUID(upper));
    // One character too many, then one too few: 37 and 35 against 36.
    EXPECT_NE(created, tUUID(created() + "0"));
    EXPECT_NE(created, tUUID(created().substr(1)));
}

TEST(tUUIDTest, EmptyIdentifierStandsForNoItem) {
    EXPECT_EQ(tUUID(), tUUID());
    EXPECT_EQ(tUUID()(), "");
    EXPECT_NE(tUUID(), tUUID::create());
}

TEST(tUUIDTest, CopiesAndMovesKeepTheText) {
    const tUUID original = tUUID::create();
    tUUID copy = original;
    EXPECT_EQ(copy, original);
    tUUID moved = std::move(copy);
    EXPECT_EQ(moved(), original());
    tUUID assigned;
    assigned = moved;
    EXPECT_EQ(assigned, original);
}

TEST(tUUIDTest, CreateGivesRandomVersionFourIdentifiersThatDoNotRepeat) {
    std::set<std::string> seen;
    for (int i = 0; i < 10000; ++i) {
        const std::string text = tUUID::create()();
        // Position 14 opens the third group and holds the version; position 19 opens the fourth,
        // where the variant bits 10 leave 8, 9, a or b.
        ASSERT_EQ(text[14], '4') << text;
        ASSERT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
        ASSERT_TRUE(seen.insert(text).second) << "repeated " << text;
    }
}
