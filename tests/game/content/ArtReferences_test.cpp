// Every art reference the game code and the data tables make must resolve in the real Resources/:
// frames in the sheets the game loads, animations in the lists that define them, files on disk.
// The generator under tools/ checks the same from its own tables; this test reads the committed
// files through the engine's own loaders, as the game does.

#include "Engine/Assets/Assets.h"
#include "Engine/Assets/SpriteFrame.h"
#include "Engine/Assets/TextureCache.h"
#include "Engine/Core/Object.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using engine::Assets;
using engine::SpriteFrameCache;

// The six sheets the in-game scene loads, and the inventory's own.
const std::vector<std::string> kSheets = {
    "Texture/SpriteSheet/ItemIcons",     "Texture/SpriteSheet/InGameScene",
    "Texture/SpriteSheet/Maptip",        "Texture/SpriteSheet/MoveFloor",
    "Texture/SpriteSheet/DamageEffect",  "Texture/SpriteSheet/StatusEffect",
    "Texture/SpriteSheet/ItemInventory",
};

// Names are compared letter for letter, including the spelling InvenrotyListItemFrame, so a frame
// can only be renamed in the code, the sheet and this list together.
const std::vector<std::string> kCodeFrames = {
    "Map_Normal.png",
    "Map_Wall.png",
    "Map_Warp_1.png",
    "Map_Warp_2.png",
    "Map_Warp_3.png",
    "Map_Warp_4.png",
    "MiniMap_Normal.png",
    "MiniMap_Goal.png",
    "MiniMap_Item.png",
    "MiniMap_Player.png",
    "MiniMap_Enemy.png",
    "ActorShadow.png",
    "MoveTargetPointer_1.png",
    "FieldOfVision.png",
    "HeaderBG.png",
    "ButtonBG_M_Enable.png",
    "ButtonBG_M_Disable.png",
    "ButtonBG_S.png",
    "ArrowIcon.png",
    "Inventory_DrawerTab.png",
    "PlayerInfoButtonIcon.png",
    "OptionButtonIcon.png",
    "InvenrotyListItemFrame_Normal.png",
    "InvenrotyListItemFrame_Select.png",
    "InvenrotyListItemFrame_Equip.png",
    "ItemDetailWindowBG.png",
    "OptionSliderKnob.png",
    "WindowCaptionBG.png",
    "ActionSpeedIcon.png",
    "MinimapOpacityIcon.png",
    "GiveUpButtonIcon.png",
    "LicenseButtonIcon.png",
    "MoveFloorStairs.png",
    "MoveFloorChara_1.png",
    "MoveFloorChara_2.png",
    "MoveFloorChara_3.png",
    "MoveFloorChara_4.png",
    "MoveFloorChara_5.png",
    "ItemCommandButton_Normal.png",
};

const std::vector<std::string> kInGameAnimationLists = {
    "FrameAnimations/Darts.json", "FrameAnimations/MagicGunBullet.json", "FrameAnimations/InGameEffect.json"};

// The six directions in the same order as kFacings below. Animation names end in the short form,
// as in DartsLB, while action lists use the long form, left_back, as a key.
const std::vector<std::string> kDirectionSuffixes = {"LB", "B", "RB", "LF", "F", "RF"};
const std::vector<std::string> kFacings = {"left_back",  "back",  "right_back",
                                           "left_front", "front", "right_front"};
const std::vector<std::string> kActions = {"wait", "walk", "attack"};
// A body's name is built into three others: its action list, its animation list and its first
// waiting frame. For Bat these are ActionList/Bat.json, FrameAnimations/Characters/Bat.json and
// Bat_front_wait_1.png.
const std::vector<std::string> kBodies = {"Player", "Slime", "Bat", "Rat", "Skeleton", "Ghost", "Golem"};

using AnimationMap = std::map<std::string, std::vector<std::string>>;

// Empty text stands for a missing file. A root that is not an object is refused too, because
// callers go straight on to HasMember(), which RapidJSON permits on objects only. When the result
// is false the document must not be used.
bool parseJson(const std::string& path, rapidjson::Document& doc) {
    const std::string text = Assets::instance().readText(path);
    return !text.empty() && !doc.Parse(text.c_str()).HasParseError() && doc.IsObject();
}

// The checks run from left to right so that RapidJSON is never asked for a member or a string that
// is not there. A missing member and one of another type both give an empty string.
std::string stringMember(const rapidjson::Value& v, const char* key) {
    return v.IsObject() && v.HasMember(key) && v[key].IsString() ? v[key].GetString() : std::string();
}

// The data tables' cell rule: cut at the separator, empty pieces dropped.
std::vector<std::string> splitCells(const std::string& text, const std::string& sep) {
    std::vector<std::string> cells;
    size_t start = 0;
    // The position may equal the text's length, which yields no piece and then ends the loop. For
    // "a,,b," cut at commas, the pieces start at 0, 2, 3 and 5; those at 2 and 5 are empty,
    // leaving "a" and "b".
    while (start <= text.size()) {
        // When no separator is left, find() returns npos, the largest size_t, and min() turns that
        // into the end of the text.
        const size_t end = std::min(text.find(sep, start), text.size());
        if (end > start) {
            cells.push_back(text.substr(start, end - start));
        }
        start = end + sep.size();
    }
    return cells;
}

// Rows of a data table as column name -> cell; empty when the table is absent.
std::vector<std::map<std::string, std::string>> readTable(const std::string& path) {
    std::vector<std::string> lines = splitCells(Assets::instance().readText(path), "\n");
    std::vector<std::map<std::string, std::string>> rows;
    if (lines.empty()) {
        return rows;
    }
    // In files with Windows line ends the carriage return would otherwise stick to the last
    // column, and its name would no longer match.
    for (std::string& line : lines) {
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
    }
    const std::vector<std::string> header = splitCells(lines[0], ",");
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> cells = splitCells(lines[i], ",");
        std::map<std::string, std::string> row;
        // Cells are matched to columns by position after empty ones were dropped, so in "a,,b" the
        // "b" belongs to the second column. A short row simply lacks its last columns, which is
        // why callers ask count() before at().
        for (size_t c = 0; c < header.size() && c < cells.size(); ++c) {
            row[header[c]] = cells[c];
        }
        rows.push_back(row);
    }
    return rows;
}

// Points the shared asset loader at the real resources for one test and loads the sheets of
// kSheets. The caches belong to the whole process, so TearDown empties them and puts the search
// paths back for the tests that follow.
class ArtReferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedPaths_ = Assets::instance().getSearchPaths();
        // With this as the only search path, a file found elsewhere cannot hide one that is
        // missing here.
        Assets::instance().setSearchPaths({GLOOMHOLD_RESOURCES});
        for (const std::string& sheet : kSheets) {
            // A sheet that fails to load stops SetUp and skips the test body; GoogleTest still
            // runs TearDown, so the paths are put back.
            ASSERT_TRUE(cache_.addSpriteFramesWithFile(sheet + ".plist", sheet + ".png")) << sheet;
        }
    }
    void TearDown() override {
        cache_.removeSpriteFrames();
        engine::TextureCache::instance().removeAll();
        // Destroys the objects whose release was put off until the pool is drained, so they do not
        // live on into the next test.
        engine::ReleasePool::instance().drain();
        Assets::instance().setSearchPaths(savedPaths_);
    }

    // Reads a frame-animation list the way the game manager does: its sheet first, then the
    // animations. Every frame an animation names must be a known frame.
    AnimationMap loadAnimationList(const std::string& path) {
        AnimationMap animations;
        rapidjson::Document doc;
        if (!parseJson(path, doc)) {
            // ASSERT macros return without a value and cannot be used in a function that returns
            // one, so the failure is recorded and an empty map handed back.
            ADD_FAILURE() << path << " is missing or not JSON";
            return animations;
        }
        const std::string plist =
            doc.HasMember("SpriteSheet") ? stringMember(doc["SpriteSheet"], "plist") : "";
        const std::string png = doc.HasMember("SpriteSheet") ? stringMember(doc["SpriteSheet"], "png") : "";
        EXPECT_TRUE(cache_.addSpriteFramesWithFile(plist, png)) << path << " names sheet " << plist;
        if (!doc.HasMember("Animations") || !doc["Animations"].IsArray()) {
            ADD_FAILURE() << path << " has no Animations";
            return animations;
        }
        for (const auto& anim : doc["Animations"].GetArray()) {
            const std::string name = stringMember(anim, "name");
            // The type is checked before the number is read, as GetDouble() requires. A duration
            // of 0 counts as an error.
            EXPECT_TRUE(anim.HasMember("frameSeconds") && anim["frameSeconds"].IsNumber() &&
                        anim["frameSeconds"].GetDouble() > 0.0)
                << path << ": " << name;
            // The entry is made even if no frames follow, so an animation without frames is
            // reported here and not as an unknown name later.
            std::vector<std::string>& frames = animations[name];
            if (anim.HasMember("frames") && anim["frames"].IsArray()) {
                for (const auto& f : anim["frames"].GetArray()) {
                    // An entry that is not a string is kept as an empty name, so that it is
                    // checked like the others and is not silently dropped.
                    frames.push_back(f.IsString() ? f.GetString() : "");
                    EXPECT_TRUE(cache_.hasSpriteFrame(frames.back()))
                        << path << ": " << name << " names " << frames.back();
                }
            }
            EXPECT_FALSE(frames.empty()) << path << ": " << name << " has no frames";
        }
        return animations;
    }

    // Merges the three lists into one set of names. If two lists define the same name, insert()
    // keeps the first.
    AnimationMap loadInGameAnimations() {
        AnimationMap all;
        for (const std::string& path : kInGameAnimationLists) {
            const AnimationMap one = loadAnimationList(path);
            all.insert(one.begin(), one.end());
        }
        return all;
    }

    // A missing frame gives a zero size instead of a null pointer, so comparisons with an exact
    // size fail with a readable message.
    engine::Size frameSize(const std::string& name) const {
        const engine::SpriteFrame* frame = cache_.getSpriteFrameByName(name);
        return frame ? frame->getSize() : engine::Size();
    }

    SpriteFrameCache& cache_ = SpriteFrameCache::instance();
    std::vector<std::string> savedPaths_;
};

// Only the sheets from SetUp are loaded at this point; a frame found solely in the sheet of an
// animation list would fail.
TEST_F(ArtReferencesTest, EveryFrameTheCodeNamesIsInALoadedSheet) {
    for (const std::string& name : kCodeFrames) {
        EXPECT_TRUE(cache_.hasSpriteFrame(name)) << name;
    }
}

TEST_F(ArtReferencesTest, FramesHaveTheSizesTheLayoutReliesOn) {
    struct Case {
        const char* frame;
        float width, height;
    };
    // Floor tiles are the 110 x 62 hexagon plus a point of overlap on every side; nine-slice frames
    // must hold their centre rectangles.
    const Case cases[] = {{"Map_Normal.png", 112, 64},
                          {"Map_Warp_1.png", 112, 64},
                          {"Map_Warp_4.png", 112, 64},
                          {"ItemDetailWindowBG.png", 64, 64},
                          {"ButtonBG_M_Enable.png", 99, 99},
                          {"ButtonBG_M_Disable.png", 99, 99},
                          {"DamageEffect_Slash_1.png", 128, 128},
                          {"WindowCaptionBG.png", 40, 40}};
    for (const Case& c : cases) {
        EXPECT_EQ(frameSize(c.frame), engine::Size(c.width, c.height)) << c.frame;
    }
    // Walls share the floor's width of 110 + 2 points, so they line up with the tiles around them;
    // only their height may differ.
    EXPECT_EQ(frameSize("Map_Wall.png").width, 112.0f);
    EXPECT_GT(frameSize("Map_Wall.png").height, 64.0f) << "walls are raised above the floor";
    // Half of the 760 points is enough for the frame itself, as the comparison uses its doubled
    // width.
    EXPECT_GE(frameSize("FieldOfVision.png").width * 2.0f, 760.0f) << "the mask must span the widest screen";
    for (const char* icon : {"MiniMap_Normal.png", "MiniMap_Goal.png", "MiniMap_Item.png",
                             "MiniMap_Player.png", "MiniMap_Enemy.png"}) {
        EXPECT_LE(frameSize(icon).height, 9.0f) << icon << " must fit a minimap step";
        // Needed beside the upper limit, since a missing icon has height 0 and would pass that
        // one.
        EXPECT_GT(frameSize(icon).height, 0.0f) << icon;
    }
}

TEST_F(ArtReferencesTest, InGameAnimationListsDefineEveryAnimationTheCodePlays) {
    const AnimationMap animations = loadInGameAnimations();
    std::vector<std::string> played = {"MoveTargetPointer", "StatusEffect_SpeedUp", "StatusEffect_SpeedDown",
                                       "StatusEffect_Sleep", "StatusEffect_Confusion"};
    // Adds one dart and one bullet per direction, 12 names on top of the 5 above.
    for (const std::string& suffix : kDirectionSuffixes) {
        played.push_back("Darts" + suffix);
        played.push_back("MagicGunBullet" + suffix);
    }
    for (const std::string& name : played) {
        EXPECT_EQ(animations.count(name), 1u) << name;
    }
}

// Follows each body from its action list to its animation list and on to the frames. Every action
// is checked in six facings, so the three required ones make 18 references per body; further
// actions in the file are checked in the same way.
TEST_F(ArtReferencesTest, EveryBodyHasItsThreeActionsInAllSixFacings) {
    for (const std::string& body : kBodies) {
        SCOPED_TRACE(body);
        rapidjson::Document doc;
        // This ends the whole test, so the bodies after a broken one are not looked at in that
        // run.
        ASSERT_TRUE(parseJson("ActionList/" + body + ".json", doc));
        const std::string animationFile = stringMember(doc, "AnimationFile");
        EXPECT_EQ(animationFile, "FrameAnimations/Characters/" + body + ".json");
        const AnimationMap animations = loadAnimationList(animationFile);
        ASSERT_TRUE(doc.HasMember("Actions") && doc["Actions"].IsArray());
        std::vector<std::string> names;
        for (const auto& action : doc["Actions"].GetArray()) {
            names.push_back(stringMember(action, "name"));
            for (const std::string& facing : kFacings) {
                const std::string anim = stringMember(action, facing.c_str());
                // Has to stop the test, because at() in the next line would throw for an unknown
                // name.
                ASSERT_EQ(animations.count(anim), 1u) << names.back() << "/" << facing << " names " << anim;
                for (const std::string& frame : animations.at(anim)) {
                    EXPECT_EQ(frameSize(frame), engine::Size(128, 128)) << frame;
                }
            }
        }
        for (const std::string& action : kActions) {
            // Exactly one: an action listed twice fails just like one that is missing.
            EXPECT_EQ(std::count(names.begin(), names.end(), action), 1) << action;
        }
        EXPECT_TRUE(cache_.hasSpriteFrame(body + "_front_wait_1.png"));
    }
}

TEST_F(ArtReferencesTest, EverySoundAndImageTheCodeLoadsExists) {
    const char* files[] = {
        "Sound/SE/InGame/CommonDamage.mp3",
        "Sound/SE/InGame/Cure.mp3",
        "Sound/SE/InGame/EnemyAttack.mp3",
        "Sound/SE/InGame/PlayerAttack.mp3",
        "Sound/SE/InGame/PressCancel.mp3",
        "Sound/SE/InGame/PressOK.mp3",
        "Sound/SE/InGame/ThrowDarts.mp3",
        "Sound/SE/InGame/ThrowItem.mp3",
        "Sound/SE/Title/PressStart.mp3",
        "Sound/BGM/title.mp3",
        "Sound/BGM/soft_rime.mp3",
        "Texture/Splash.png",
        "Texture/Title.png",
        "test/TX_MAP_Gradation.png",
    };
    for (const char* file : files) {
        // A file of zero length counts as missing, as both give no bytes.
        EXPECT_FALSE(Assets::instance().readBytes(file).empty()) << file;
    }
}

TEST_F(ArtReferencesTest, DataTablesNameOnlyArtThatExists) {
    const auto characters = readTable("DataList/CharacterParameter.csv");
    const auto itemTypes = readTable("DataList/ItemTypeData.csv");
    // Skips only if neither table has rows. If just one has none, its loop does nothing and the
    // other is still checked.
    if (characters.empty() && itemTypes.empty()) {
        GTEST_SKIP() << "the data tables are not in Resources/ yet";
    }
    // Loaded once ahead of the loop, as the damage effects of all characters are looked up in the
    // same lists.
    const AnimationMap inGame = loadInGameAnimations();
    for (const auto& row : characters) {
        // The question mark labels a row without an ID in the failure trace, so its other columns
        // are still checked.
        const std::string id = row.count("ID") ? row.at("ID") : "?";
        SCOPED_TRACE(id);
        const std::string actions = row.count("ActionFilePath") ? row.at("ActionFilePath") : "";
        rapidjson::Document doc;
        ASSERT_TRUE(parseJson(actions, doc)) << "ActionFilePath " << actions;
        // The returned animations are not needed: the call reports broken references itself, and
        // it loads the character's sheet, where the default image below may be found.
        loadAnimationList(stringMember(doc, "AnimationFile"));
        const std::string image = row.count("DefaultImageName") ? row.at("DefaultImageName") : "";
        EXPECT_TRUE(cache_.hasSpriteFrame(image)) << "DefaultImageName " << image;
        const std::string effect = row.count("DamageEffectName") ? row.at("DamageEffectName") : "";
        EXPECT_EQ(inGame.count(effect), 1u) << "DamageEffectName " << effect;
    }
    for (const auto& row : itemTypes) {
        SCOPED_TRACE(row.count("ID") ? row.at("ID") : "?");
        const std::string small = row.count("IconName_S") ? row.at("IconName_S") : "";
        const std::string medium = row.count("IconName_M") ? row.at("IconName_M") : "";
        // A column that is missing or names an unknown icon gives a zero size, so this one
        // comparison covers both existence and size.
        EXPECT_EQ(frameSize(small), engine::Size(56, 56)) << "IconName_S " << small;
        EXPECT_EQ(frameSize(medium), engine::Size(96, 96)) << "IconName_M " << medium;
    }
}

} // namespace
