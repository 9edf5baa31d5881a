#include "Engine/Storage/SettingsJson.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Kind = StoredSetting::Kind;

TEST(SettingsJson, ReadsNumbersByKindAndKeepsOtherValuesAsJson) {
    StoredSettings settings;
    std::string error;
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
    EXPECT_EQ(settings["Whole"].kind, Kind::Float);
    EXPECT_EQ(settings["Big"].kind, Kind::Float);
    EXPECT_FLOAT_EQ(settings["Big"].real, 5e9f);
    EXPECT_EQ(settings["Nested"].kind, Kind::OtherJson);
    EXPECT_EQ(settings["Nested"].json, R"({"a":[1,{"b":null}]})");
    EXPECT_EQ(settings["Flag"].json, "true");
}

TEST(SettingsJson, KeepsTheMembersBeforeAFault) {
    struct Case {
        const char* text;
        size_t kept;
    };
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
    EXPECT_NE(text.find("\"ActionTime\": 0.58,"), std::string::npos) << text;
    StoredSettings back;
    std::string error;
    ASSERT_TRUE(parseSettingsJson(text, back, error)) << error << "\n" << text;
    ASSERT_EQ(back.size(), settings.size());
    EXPECT_EQ(back["ActionTime"].real, 0.58f);
    EXPECT_EQ(back["MiniMapOpacity"].integer, -3);
    EXPECT_EQ(back["Other"].json, R"(["x",1])");
    EXPECT_EQ(back["引用\"符"].kind, Kind::Integer);
}

} // namespace
} // namespace engine
