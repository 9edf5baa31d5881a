/*
 * Checks the reading and writing of settings as plain text, without touching a file.
 * parseSettingsJson() fills a map from key to typed value; on damage it returns false with an
 * error text, and the members finished before the fault stay in the map. Numbers become Integer or
 * Float, while other values are kept as JSON text, so that writeSettingsJson() can put them back
 * unchanged. The last test joins both directions in a round trip.
 */
#include "Engine/Storage/SettingsJson.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace engine {
namespace {

using Kind = StoredSetting::Kind;

TEST(SettingsJson, ReadsNumbersByKindAndKeepsOtherValuesAsJson) {
    StoredSettings settings;
    std::string error;
    // The text holds a comment and a comma before the closing brace. Strict JSON allows neither,
    // but both must be accepted here.
    ASSERT_TRUE(parseSettingsJson(R"({
        // players edit this file by hand
        "ActionTime": 0.4, "MiniMapOpacity": 127, "Whole": 3.0,
        "Big": 5000000000, "Nested": {"a": [1, {"b": null}]}, "Flag": true,
        "MiniMapOpacity": 200,
    })",
                                  settings, error))
        << error;
    EXPECT_EQ(settings["ActionTime"].kind, Kind::Float);
    EXPECT_FLOAT_EQ(settings["ActionTime"].real, 0.4f);
    EXPECT_EQ(settings["MiniMapOpacity"].kind, Kind::Integer);
    EXPECT_EQ(settings["MiniMapOpacity"].integer, 200) << "the last of two equal keys wins";
    // 3.0 is a whole number, yet the decimal point makes it a Float: the kind follows the
    // spelling, not the value.
    EXPECT_EQ(settings["Whole"].kind, Kind::Float);
    // 5000000000 is beyond 2147483647, the largest 32-bit integer, so it is read as a Float
    // instead of overflowing.
    EXPECT_EQ(settings["Big"].kind, Kind::Float);
    EXPECT_FLOAT_EQ(settings["Big"].real, 5e9f);
    EXPECT_EQ(settings["Nested"].kind, Kind::OtherJson);
    // The spaces of the source are gone: the kept text is the value written compactly, not a copy
    // of the input.
    EXPECT_EQ(settings["Nested"].json, R"({"a":[1,{"b":null}]})");
    EXPECT_EQ(settings["Flag"].json, "true");
}

TEST(SettingsJson, KeepsTheMembersBeforeAFault) {
    struct Case {
        const char* text;
        // Counts the members finished before the fault. In {"A": 1, "B": 2 "C": 3} the missing
        // comma shows only after the value of B is complete, so A and B are kept: 2.
        size_t kept;
    };
    // An empty text is damage too, not an empty set of settings. The byte FF in the last case
    // never occurs in UTF-8, and as it lies inside the value of A, not even A is kept.
    const Case cases[] = {
        {R"({"A": 1, "B": 2, "C)", 2},
        {R"({"A": 1, "B": {"x": 1, )", 1}, // B was not finished
        {R"({"A": 1, "B": 2 "C": 3})", 2},
        {R"([{"A": 1}])", 0},
        {"", 0},
        {"{\"A\": \"\xFF\"}", 0},
    };
    for (const Case& c : cases) {
        StoredSettings settings;
        std::string error;
        EXPECT_FALSE(parseSettingsJson(c.text, settings, error)) << c.text;
        EXPECT_FALSE(error.empty()) << c.text;
        EXPECT_EQ(settings.size(), c.kept) << c.text;
    }
}

// A power cut can end the file inside a character; the reader stops at the end of the text it was given.
TEST(SettingsJson, ACharacterCutOffAtTheEndIsReadNoFurther) {
    // E3 starts a character of three bytes and F0 one of four, but the texts end after one or two
    // of them. The second is cut inside a key, the others inside a value; A was finished each
    // time, so one member stays.
    for (const std::string text :
         {"{\"A\": 1, \"B\": \"\xE3\x81", "{\"A\": 1, \"\xF0\x9F", "{\"A\": 1, \"B\": \"\xE3"}) {
        // Exactly as long as the text, with no terminator after it, so that reading on is caught.
        const std::unique_ptr<char[]> exact(new char[text.size()]);
        std::memcpy(exact.get(), text.data(), text.size());
        StoredSettings settings;
        std::string error;
        EXPECT_FALSE(parseSettingsJson(std::string_view(exact.get(), text.size()), settings, error)) << text;
        EXPECT_EQ(settings.size(), 1u) << text;
    }
}

TEST(SettingsJson, AByteOrderMarkIsDroppedAndPartOfOneIsDamage) {
    StoredSettings settings;
    std::string error;
    EXPECT_TRUE(parseSettingsJson("\xEF\xBB\xBF{\"ActionTime\": 0.25}", settings, error)) << error;
    EXPECT_FLOAT_EQ(settings["ActionTime"].real, 0.25f);
    // The whole mark is EF BB BF. One or two of its bytes are neither a mark nor the opening
    // brace, so reading fails before the first member.
    for (const char* partial : {"\xEF\xBB{\"ActionTime\": 0.25}", "\xEF{\"ActionTime\": 0.25}"}) {
        StoredSettings damaged;
        EXPECT_FALSE(parseSettingsJson(partial, damaged, error)) << partial;
        EXPECT_TRUE(damaged.empty());
    }
}

// Nesting deep enough to overflow a recursive parser's stack is refused as damage; what came before stays.
TEST(SettingsJson, NestingPastTheLimitIsDamage) {
    // The brackets are balanced, so the depth alone is at fault.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    StoredSettings settings;
    std::string error;
    EXPECT_FALSE(parseSettingsJson("{\"A\": 1, \"B\": " + deep + "}", settings, error));
    EXPECT_NE(error.find("nested"), std::string::npos) << error;
    EXPECT_EQ(settings.size(), 1u);
    settings.clear();
    EXPECT_FALSE(parseSettingsJson(deep, settings, error));

    // Within the limit, nesting is kept like any other value.
    const std::string shallow = std::string(40, '[') + std::string(40, ']');
    ASSERT_TRUE(parseSettingsJson("{\"B\": " + shallow + "}", settings, error)) << error;
    EXPECT_EQ(settings["B"].json, shallow);
}

TEST(SettingsJson, WrittenFileReadsBackTheSame) {
    StoredSettings settings;
    settings["ActionTime"].kind = Kind::Float;
    settings["ActionTime"].real = 0.58f;
    settings["MiniMapOpacity"].kind = Kind::Integer;
    settings["MiniMapOpacity"].integer = -3;
    settings["Other"].kind = Kind::OtherJson;
    settings["Other"].json = R"(["x",1])";
    settings["引用\"符"].kind = Kind::Integer;

    const std::string text = writeSettingsJson(settings);
    // 0.58f is not exactly 0.58, and printing it with nine digits would give 0.579999983. The
    // comma in the searched text makes sure that no further digits follow.
    EXPECT_NE(text.find("\"ActionTime\": 0.58,"), std::string::npos) << text;
    StoredSettings back;
    std::string error;
    ASSERT_TRUE(parseSettingsJson(text, back, error)) << error << "\n" << text;
    ASSERT_EQ(back.size(), settings.size());
    // Compared exactly, not approximately: the short text must give back the very same float.
    EXPECT_EQ(back["ActionTime"].real, 0.58f);
    EXPECT_EQ(back["MiniMapOpacity"].integer, -3);
    EXPECT_EQ(back["Other"].json, R"(["x",1])");
    EXPECT_EQ(back["引用\"符"].kind, Kind::Integer);
}

} // namespace
} // namespace engine
