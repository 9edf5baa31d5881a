#include "Engine/Assets/Assets.h"
#include "Engine/Assets/PngWriter.h"
#include "Engine/Assets/ShaderProgram.h"
#include "Engine/Assets/SpriteFrame.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/NineSliceSprite.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/ScrollView.h"
#include "Engine/Scene/Sprite.h"
#include "OffscreenWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::test {
namespace {

// The whole path from scene graph to pixels on a real GL context: sprites from a sheet, a
// nine-slice panel, a clipped scroll view, Japanese text and a colour-overlay program read from
// shader files. A 640 × 960 window shows the design at one pixel per point, so a design point
// (x, y) is pixel (x, 960 − y) in the frame read back.
class RenderSceneTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 960;

    void SetUp() override {
        Assets::instance().setSearchPaths({GLOOMHOLD_FIXTURES "/render", GLOOMHOLD_RESOURCES});
        std::unique_ptr<SdlBackend> backend = openOffscreenWindow(kWidth, kHeight);
        ASSERT_TRUE(backend);
        renderer_ = &backend->getGlRenderer();
        Runtime::instance().setBackend(std::move(backend));
        ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist", "sheet.png"));
    }
    void TearDown() override {
        Runtime::instance().reset();
        SpriteFrameCache::instance().removeSpriteFrames();
        ShaderCache::instance().clear();
    }

    Color4B at(const FramePixels& frame, float x, float y) const {
        return frame.at(static_cast<int>(x), kHeight - 1 - static_cast<int>(y));
    }

    GlRenderer* renderer_ = nullptr;
};

const Color4B kBackground{0, 0, 0, 255};

TEST_F(RenderSceneTest, DrawsTheTestSceneToPixels) {
    Scene* scene = Scene::create();

    Sprite* red = Sprite::createWithSpriteFrameName("red.png");
    red->setScale(4.0f); // 64 × 64 around (100, 860)
    red->setPosition(ScreenPoint(100, 860));
    scene->addChild(red);

    NineSliceSprite* panel = NineSliceSprite::createWithSpriteFrameName("panel.png", Rect(6, 6, 12, 12));
    panel->setContentSize(Size(200, 100)); // x 300..500, y 810..910
    panel->setPosition(ScreenPoint(400, 860));
    scene->addChild(panel);

    ScrollView* scroll = ScrollView::create(Size(200, 200)); // the clip: x 50..250, y 400..600
    scroll->setAnchorPoint(ScreenPoint(0, 0));
    scroll->setPosition(ScreenPoint(50, 400));
    Node* content = Node::create();
    content->setContentSize(Size(200, 600));
    Sprite* wide = Sprite::create();
    wide->setTextureRect(Rect(0, 0, 400, 600)); // wider and taller than the view
    wide->setAnchorPoint(ScreenPoint(0, 0));
    wide->setColor(Color3B(255, 255, 0));
    content->addChild(wide);
    scroll->setContainer(content);
    scene->addChild(scroll);

    Label* text = Label::create("ダンジョン", "fonts/mplus-2p-regular.ttf", 48);
    text->setPosition(ScreenPoint(320, 200));
    scene->addChild(text);

    ShaderProgram* overlay =
        ShaderProgram::createFromFiles("Shaders/ColourOverlay.vert", "Shaders/ColourOverlay.frag");
    ASSERT_NE(overlay, nullptr);
    ShaderCache::instance().add("Overlay", overlay);
    Sprite* disc = Sprite::createWithSpriteFrameName("disc.png");
    disc->setScale(4.0f); // 64 × 64 around (550, 500)
    disc->setPosition(ScreenPoint(550, 500));
    disc->setProgram("Overlay");
    disc->setColor(Color3B(0, 0, 200));
    scene->addChild(disc);

    Runtime& runtime = Runtime::instance();
    runtime.runWithScene(scene);
    runtime.frame();
    const FramePixels frame = readFrame(*renderer_);
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    writePng(::testing::TempDir() + "gloomhold-render-scene.png", frame.width, frame.height, frame.rgba);

    // Sprite from the sheet.
    EXPECT_TRUE(colorNear(at(frame, 100, 860), {200, 30, 30, 255}));
    EXPECT_TRUE(colorNear(at(frame, 140, 860), kBackground)) << "right of the red sprite";

    // Nine-slice: the border keeps its 6 points however far the panel stretches.
    EXPECT_TRUE(colorNear(at(frame, 302, 860), {40, 40, 60, 255})) << "left border";
    EXPECT_TRUE(colorNear(at(frame, 400, 907), {40, 40, 60, 255})) << "top border";
    // Filtering softens the stretched centre's first few points; beyond them it is flat.
    EXPECT_TRUE(colorNear(at(frame, 320, 860), {180, 180, 200, 255})) << "centre, 20 points from the edge";
    EXPECT_TRUE(colorNear(at(frame, 400, 860), {180, 180, 200, 255})) << "centre";

    // Scroll view: the content shows inside the view only.
    EXPECT_TRUE(colorNear(at(frame, 150, 500), {255, 255, 0, 255})) << "inside the clip";
    for (const ScreenPoint& outside : {ScreenPoint(255, 500), ScreenPoint(150, 395), ScreenPoint(150, 605),
                                       ScreenPoint(45, 500), ScreenPoint(300, 300)}) {
        EXPECT_TRUE(colorNear(at(frame, outside.x, outside.y), kBackground))
            << "outside the clip at (" << outside.x << ", " << outside.y << ")";
    }

    // Text: bright pixels inside the label's box, none just beside it.
    const Size box = text->getContentSize();
    ASSERT_GT(box.width, 0.0f);
    int lit = 0;
    for (int y = static_cast<int>(200 - box.height / 2); y < static_cast<int>(200 + box.height / 2); ++y) {
        for (int x = static_cast<int>(320 - box.width / 2); x < static_cast<int>(320 + box.width / 2); ++x) {
            const Color4B c = at(frame, static_cast<float>(x), static_cast<float>(y));
            lit += c.r > 128 && c.g > 128 && c.b > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, static_cast<int>(box.width * box.height * 0.05f)) << "text pixels in the label's box";
    EXPECT_TRUE(colorNear(at(frame, 320 - box.width / 2 - 10, 200), kBackground)) << "left of the text";

    // Overlay program: the sprite's colour is added where the disc is opaque, nowhere else.
    EXPECT_TRUE(colorNear(at(frame, 550, 500), {30, 160, 255, 255})) << "disc centre";
    EXPECT_TRUE(colorNear(at(frame, 522, 528), kBackground)) << "transparent corner of the disc's frame";
}

TEST_F(RenderSceneTest, StatisticsOverlayShowsInTheBottomLeftCornerWhenSwitchedOn) {
    Runtime& runtime = Runtime::instance();
    runtime.runWithScene(Scene::create());
    const auto litInCorner = [&] {
        const FramePixels frame = readFrame(*renderer_);
        int lit = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 320; ++x) {
                lit += at(frame, static_cast<float>(x), static_cast<float>(y)).g > 128 ? 1 : 0;
            }
        }
        return lit;
    };
    runtime.step(0.6);
    EXPECT_EQ(litInCorner(), 0) << "off by default";
    runtime.setDisplayStats(true);
    runtime.step(0.6);
    runtime.step(0.6);
    EXPECT_GT(litInCorner(), 100) << "frames per second, draw calls and quads";
    writePng(::testing::TempDir() + "gloomhold-stats.png", kWidth, kHeight, readFrame(*renderer_).rgba);
}

} // namespace
} // namespace engine::test
