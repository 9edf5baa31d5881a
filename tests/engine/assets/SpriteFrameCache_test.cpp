/*
 * Checks how sprite frames are loaded from a plist and its image into a shared cache, and how
 * strictly the text of a frame rectangle is parsed. Frames of one sheet share a single texture
 * from the texture cache. A sheet with faulty frames makes the load return false yet keeps its
 * good frames, and it is read again on the next request, while a sheet that loaded well is left as
 * it is. Both caches outlive a test, so the fixture empties them.
 */
#include "Engine/Assets/SpriteFrame.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Assets/SpriteSheetList.h"
#include "Engine/Assets/TextureCache.h"
#include "assets/ServicesTestSupport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::fixturePath;
using test::LogCapture;

class SpriteFrameCacheTest : public test::SearchPathsTest {
protected:
    SpriteFrameCacheTest() : SearchPathsTest({fixturePath("sheet")}) {}
    // Frames point at textures, so they go first. With both caches empty the next test loads its
    // files afresh.
    void TearDown() override {
        cache.removeSpriteFrames();
        TextureCache::instance().removeAll();
        SearchPathsTest::TearDown();
    }

    SpriteFrameCache& cache = SpriteFrameCache::instance();
};

TEST_F(SpriteFrameCacheTest, LoadsEveryFrameOfAGoodSheetOnTheSharedTexture) {
    LogCapture capture;
    ASSERT_TRUE(cache.addSpriteFramesWithFile("Tiles.plist", "Tiles.png"));
    EXPECT_TRUE(capture.lines.empty());
    // Names are expected in alphabetical order, so the comparison does not depend on the order
    // within the plist.
    EXPECT_EQ(cache.getSpriteFrameNames(), (std::vector<std::string>{"Green.png", "Red.png"}));

    SpriteFrame* red = cache.getSpriteFrameByName("Red.png");
    SpriteFrame* green = cache.getSpriteFrameByName("Green.png");
    ASSERT_NE(red, nullptr);
    ASSERT_NE(green, nullptr);
    // The two 4 x 4 tiles lie side by side, Red from x = 0 and Green from x = 4, and together fill
    // the 8 x 4 image.
    EXPECT_EQ(red->getRect(), Rect(0, 0, 4, 4));
    EXPECT_EQ(green->getRect(), Rect(4, 0, 4, 4));
    EXPECT_EQ(green->getSize(), Size(4, 4));
    EXPECT_EQ(red->getTexture(), green->getTexture());
    EXPECT_EQ(red->getTexture(), TextureCache::instance().getTexture("Tiles.png"));
    EXPECT_FALSE(cache.hasSpriteFrame("Blue.png"));
}

TEST_F(SpriteFrameCacheTest, LoadingASheetAgainChangesNothing) {
    ASSERT_TRUE(cache.addSpriteFramesWithFile("Tiles.plist", "Tiles.png"));
    SpriteFrame* red = cache.getSpriteFrameByName("Red.png");
    ASSERT_TRUE(cache.addSpriteFramesWithFile("Tiles.plist", "Tiles.png"));
    // The same pointer shows that the second load did not swap the frame for an equal one, so
    // frames already in use remain the cached ones.
    EXPECT_EQ(cache.getSpriteFrameByName("Red.png"), red);
    EXPECT_EQ(cache.getSpriteFrameNames().size(), 2u);
}

TEST_F(SpriteFrameCacheTest, MissingOrMalformedFilesFailWithOneLogLine) {
    struct Case {
        const char* plist;
        const char* png;
        const char* logged;
        size_t lines; // a missing image is reported by the texture too
    };
    const Case cases[] = {
        {"Missing.plist", "Tiles.png", "Missing.plist", 1},
        {"Tiles.plist", "Missing.png", "Missing.png", 2},
        {"Malformed.plist", "Tiles.png", "not valid XML", 1},
        {"NoFrames.plist", "Tiles.png", "no <key>frames</key>", 1},
        {"NotAnImage.png", "Tiles.png", "not valid XML", 1},
    };
    // The capture is made anew for each case, so line counts do not add up. The cache is not
    // emptied between cases, so the check for no names also proves that earlier cases left nothing
    // behind.
    for (const Case& c : cases) {
        LogCapture capture;
        EXPECT_FALSE(cache.addSpriteFramesWithFile(c.plist, c.png)) << c.plist << " + " << c.png;
        EXPECT_EQ(capture.lines.size(), c.lines) << c.plist;
        // Matching the total line count means that each logged line carries the expected text. For
        // the missing image, both the texture's line and the sheet's line must name Missing.png.
        EXPECT_EQ(capture.countContaining(c.logged), static_cast<int>(c.lines)) << c.plist;
        EXPECT_TRUE(cache.getSpriteFrameNames().empty()) << c.plist;
    }
}

TEST_F(SpriteFrameCacheTest, RejectsFramesOutsideTheTextureAndKeepsTheGoodOnes) {
    LogCapture capture;
    // False here means that something was wrong, not that nothing was loaded. Callers may find
    // usable frames after a failed load.
    EXPECT_FALSE(cache.addSpriteFramesWithFile("BadFrames.plist", "Tiles.png"));
    EXPECT_EQ(cache.getSpriteFrameNames(), (std::vector<std::string>{"AlsoGood.png", "Good.png"}));
    EXPECT_EQ(capture.countContaining("PastTheEdge.png"), 1);
    EXPECT_EQ(capture.countContaining("outside its 8 x 4 texture"), 1);
    EXPECT_EQ(capture.countContaining("NoRectangle.png"), 1);
    EXPECT_EQ(capture.lines.size(), 2u);
}

TEST_F(SpriteFrameCacheTest, AFaultySheetIsReadAgainNextTime) {
    {
        // This capture ends with its block, so the one below counts only the second load. Two
        // lines again prove that the sheet was read again; a sheet remembered as loaded would log
        // nothing.
        LogCapture capture;
        EXPECT_FALSE(cache.addSpriteFramesWithFile("BadFrames.plist", "Tiles.png"));
    }
    LogCapture capture;
    EXPECT_FALSE(cache.addSpriteFramesWithFile("BadFrames.plist", "Tiles.png"));
    EXPECT_EQ(capture.lines.size(), 2u);
}

TEST_F(SpriteFrameCacheTest, AddedFramesReplaceFramesOfTheSameName) {
    ASSERT_TRUE(cache.addSpriteFramesWithFile("Tiles.plist", "Tiles.png"));
    Texture* texture = TextureCache::instance().getTexture("Tiles.png");
    // The new rectangle lies inside the old Red tile and differs from it, so reading it back tells
    // which frame the name now gives.
    cache.addSpriteFrame(SpriteFrame::create(texture, Rect(1, 1, 2, 2)), "Red.png");
    EXPECT_EQ(cache.getSpriteFrameByName("Red.png")->getRect(), Rect(1, 1, 2, 2));

    LogCapture capture;
    cache.addSpriteFrame(nullptr, "Nothing.png");
    EXPECT_FALSE(cache.hasSpriteFrame("Nothing.png"));
    EXPECT_EQ(capture.countContaining("[ASSERT] SpriteFrameCache::addSpriteFrame"), 1);
}

TEST(SpriteSheetList, ReadsFrameRectanglesStrictly) {
    struct Case {
        const char* text;
        bool ok;
        Rect rect;
    };
    // Spaces are accepted between the tokens, but a missing comma, a missing number or trailing
    // text makes the whole string invalid.
    const Case cases[] = {
        {"{{0,0},{4,4}}", true, Rect(0, 0, 4, 4)},
        {" { {12, 34} , {56 ,78} } ", true, Rect(12, 34, 56, 78)},
        {"{{1.5,2},{3,4.25}}", true, Rect(1.5f, 2, 3, 4.25f)},
        {"{{-1,0},{4,4}}", true, Rect(-1, 0, 4, 4)}, // read here, refused by the bounds check
        {"{{0,0},{4,4}} extra", false, Rect()},
        {"{{0,0},{4}}", false, Rect()},
        {"{{0,0}{4,4}}", false, Rect()},
        {"{{a,0},{4,4}}", false, Rect()},
        {"", false, Rect()},
    };
    for (const Case& c : cases) {
        // The nines show up a partial write. In "{{0,0},{4}}" three numbers parse before the
        // fault, and the rectangle must still hold 9, 9, 9, 9 afterwards.
        Rect rect(9, 9, 9, 9);
        EXPECT_EQ(parseFrameRect(c.text, rect), c.ok) << c.text;
        EXPECT_EQ(rect, c.ok ? c.rect : Rect(9, 9, 9, 9)) << c.text;
    }
}

} // namespace
} // namespace engine
