/*
 * Lays a 30 × 30 frame out at several content sizes and checks the quads that reach the null
 * renderer. The fixture registers the frame in the shared cache as "panel"; each test builds its
 * sprite by name, adds it to the running scene and steps the runtime once. The step fills the
 * renderer's list of last-frame quads, which is read back as plain rectangles.
 */
#include "Engine/Assets/SpriteFrame.h"
#include "Engine/Scene/NineSliceSprite.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class NineSliceSpriteTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        // A 30 × 30 frame at (10, 10) of a 100 × 100 texture, centre 10 × 10 in its middle.
        Texture* texture = Texture::createFromPixels(100, 100, std::vector<uint8_t>(100 * 100 * 4, 255));
        SpriteFrameCache::instance().addSpriteFrame(SpriteFrame::create(texture, Rect(10, 10, 30, 30)),
                                                    "panel");
    }
    void TearDown() override {
        // The frame cache is a singleton that outlives the test, so "panel" has to go before the
        // next fixture registers it again.
        SpriteFrameCache::instance().removeSpriteFrames();
        EngineTest::TearDown();
    }
    // Quad rectangles as (x, y, w, h) in world points, in submission order.
    std::vector<Rect> drawnRects() {
        runtime().step(0.0);
        std::vector<Rect> rects;
        for (const NullRenderer::Submitted& s : renderer().lastFrameQuads()) {
            // Two opposite corners describe the whole quad only because no test here rotates its
            // panel.
            rects.emplace_back(s.quad.bottomLeft.x, s.quad.bottomLeft.y,
                               s.quad.topRight.x - s.quad.bottomLeft.x,
                               s.quad.topRight.y - s.quad.bottomLeft.y);
        }
        return rects;
    }
    Scene* scene = nullptr;
};

TEST_F(NineSliceSpriteTest, CornersKeepTheirSizeAndTheMiddleStretches) {
    NineSliceSprite* panel = NineSliceSprite::createWithSpriteFrameName("panel", Rect(10, 10, 10, 10));
    panel->setAnchorPoint(ScreenPoint(0, 0));
    panel->setContentSize(Size(100, 50));
    scene->addChild(panel);
    const std::vector<Rect> rects = drawnRects();
    ASSERT_EQ(rects.size(), 9u);
    // Texture row 0 (top band) first: y from 40 to 50.
    EXPECT_EQ(rects[0], Rect(0, 40, 10, 10));
    // The side columns keep 10 points each, so the middle gets 100 - 10 - 10 = 80; the middle row
    // likewise gets 50 - 20 = 30.
    EXPECT_EQ(rects[1], Rect(10, 40, 80, 10));
    EXPECT_EQ(rects[2], Rect(90, 40, 10, 10));
    EXPECT_EQ(rects[4], Rect(10, 10, 80, 30));
    EXPECT_EQ(rects[8], Rect(90, 0, 10, 10));
    // The stretched centre samples the frame's middle pixels: (20..30) of 100.
    runtime().step(0.0);
    const Quad& centre = renderer().lastFrameQuads()[4].quad;
    EXPECT_FLOAT_EQ(centre.topLeft.u, 0.2f);
    EXPECT_FLOAT_EQ(centre.bottomRight.u, 0.3f);
}

TEST_F(NineSliceSpriteTest, ContentSmallerThanTheCornersShrinksThemInProportion) {
    NineSliceSprite* panel = NineSliceSprite::createWithSpriteFrameName("panel", Rect(10, 10, 10, 10));
    panel->setAnchorPoint(ScreenPoint(0, 0));
    panel->setContentSize(Size(10, 40));
    scene->addChild(panel);
    const std::vector<Rect> rects = drawnRects();
    // Left and right columns get 5 points each; no middle column.
    ASSERT_EQ(rects.size(), 6u);
    // The corners want 10 + 10 = 20 points of width but have 10, so each is halved. The height of
    // 40 has room for both bands, which leaves three rows of two columns.
    EXPECT_EQ(rects[0], Rect(0, 30, 5, 10));
    EXPECT_EQ(rects[1], Rect(5, 30, 5, 10));
}

TEST_F(NineSliceSpriteTest, BadCentresAreClampedAndUnknownFramesGiveAnEmptySprite) {
    NineSliceSprite* panel = NineSliceSprite::createWithSpriteFrameName("panel", Rect(20, 20, 40, 40));
    // The centre is relative to the frame: from 20, a size of 40 would end at 60, so it is cut to
    // 30 - 20 = 10.
    EXPECT_EQ(panel->getCentreRect(), Rect(20, 20, 10, 10));
    EXPECT_TRUE(logged("clamped"));
    NineSliceSprite* missing = NineSliceSprite::createWithSpriteFrameName("nothing.png", Rect(1, 1, 1, 1));
    ASSERT_NE(missing, nullptr);
    // With a real size set, drawing nothing can only come from the missing frame.
    missing->setContentSize(Size(50, 50));
    scene->addChild(missing);
    EXPECT_TRUE(drawnRects().empty());
}

} // namespace
