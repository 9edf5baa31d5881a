/*
 * Checks what a sprite submits for drawing: its corners, texture coordinates, colour, render state
 * and share of draw calls. The fixture registers one frame of a blank 64 × 32 texture under a
 * name, and most tests build a sprite from it, add it to the running scene and step once. The
 * quads and the frame statistics of that step are then compared with worked-out values. Frames,
 * textures and programs live in caches shared by the whole process, so the teardown empties what
 * the tests put there.
 */
#include "Engine/Assets/Assets.h"
#include "Engine/Assets/ShaderProgram.h"
#include "Engine/Assets/SpriteFrame.h"
#include "Engine/Assets/TextureCache.h"
#include "Engine/Scene/Sprite.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class SpriteTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        sheet = Texture::createFromPixels(64, 32, std::vector<uint8_t>(64 * 32 * 4, 255));
        SpriteFrameCache::instance().addSpriteFrame(SpriteFrame::create(sheet, Rect(16, 8, 32, 16)),
                                                    "test_frame");
    }
    void TearDown() override {
        SpriteFrameCache::instance().removeSpriteFrames();
        TextureCache::instance().removeAll();
        ShaderCache::instance().remove("TestTint");
        EngineTest::TearDown();
    }
    const NullRenderer::Submitted& onlyQuad() {
        runtime().step(0.0);
        // A failed expectation does not stop the test, so at(0) below throws on an empty list
        // where plain indexing would read past its end.
        EXPECT_EQ(renderer().lastFrameQuads().size(), 1u);
        return renderer().lastFrameQuads().at(0);
    }
    Scene* scene = nullptr;
    Texture* sheet = nullptr;
};

TEST_F(SpriteTest, AFrameGivesItsSizeAndTextureCoordinates) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("test_frame");
    sprite->setPosition(ScreenPoint(100, 100));
    scene->addChild(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(32, 16));
    const NullRenderer::Submitted& s = onlyQuad();
    EXPECT_EQ(s.state.texture, sheet);
    // Centred on (100, 100); v runs from the top of the image.
    EXPECT_FLOAT_EQ(s.quad.bottomLeft.x, 84.0f);
    EXPECT_FLOAT_EQ(s.quad.bottomLeft.y, 92.0f);
    // The frame starts at 16 of 64 across and 8 of 32 down, both 0.25, and ends at 48 of 64 and 24
    // of 32, both 0.75.
    EXPECT_FLOAT_EQ(s.quad.topLeft.u, 0.25f);
    EXPECT_FLOAT_EQ(s.quad.topLeft.v, 0.25f);
    EXPECT_FLOAT_EQ(s.quad.bottomRight.u, 0.75f);
    EXPECT_FLOAT_EQ(s.quad.bottomRight.v, 0.75f);
}

TEST_F(SpriteTest, SpritesOfOneImageFileShareItsTextureAndADrawCall) {
    Assets::instance().addSearchPath(GLOOMHOLD_FIXTURES "/engine", true);
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("sheet/Tiles.plist", "sheet/Tiles.png"));
    Sprite* whole = Sprite::create("sheet/Tiles.png");
    Sprite* again = Sprite::create("sheet/Tiles.png");
    Sprite* frame = Sprite::createWithSpriteFrameName("Green.png");
    EXPECT_EQ(whole->getContentSize(), Size(8, 4));
    EXPECT_EQ(frame->getContentSize(), Size(4, 4));
    EXPECT_EQ(whole->getTexture(), again->getTexture());
    // The frame sheet and the plain image name the same file, so they must end up with one texture
    // object; two copies would split the batch checked below.
    EXPECT_EQ(whole->getTexture(), frame->getTexture());
    for (Sprite* sprite : {whole, again, frame}) {
        sprite->setPosition(ScreenPoint(50, 50));
        scene->addChild(sprite);
    }
    runtime().step(0.0);
    EXPECT_EQ(runtime().getFrameStats().quads, 3);
    EXPECT_EQ(runtime().getFrameStats().drawCalls, 1);
    // The third quad is the frame, added last; it starts at pixel 4 of the 8 across.
    EXPECT_FLOAT_EQ(renderer().lastFrameQuads()[2].quad.topLeft.u, 0.5f);
}

TEST_F(SpriteTest, MissingImagesAndUnknownFramesGiveAnEmptySpriteAndOneLogLine) {
    struct Case {
        const char* name;
        // Creation is wrapped in a function so that it runs after the log has been cleared, inside
        // its own case.
        std::function<Sprite*()> make;
    };
    const Case cases[] = {
        {"missing image", [] { return Sprite::create("no/such/image.png"); }},
        {"unknown frame", [] { return Sprite::createWithSpriteFrameName("no_such_frame.png"); }},
        {"null frame", [] { return Sprite::createWithSpriteFrame(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        Sprite* sprite = c.make();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
        EXPECT_EQ(sprite->getTexture(), nullptr);
        EXPECT_GE(logLines.size(), 1u);
        scene->addChild(sprite);
        // An empty sprite can be added and drawn like any other; it just adds no quad.
        runtime().step(0.0);
        EXPECT_EQ(renderer().lastFrameQuads().size(), 0u);
        // The scene is shared by the cases, so each one takes its sprite out again.
        sprite->removeFromParent();
    }
}

TEST_F(SpriteTest, SwappingToAnUnknownFrameKeepsTheCurrentOne) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("test_frame");
    SpriteFrame* frame = sprite->getSpriteFrame();
    sprite->setSpriteFrame("no_such_frame.png");
    // Comparing pointers shows that the very same frame is kept, not an equal one.
    EXPECT_EQ(sprite->getSpriteFrame(), frame);
    EXPECT_TRUE(logged("no_such_frame.png"));
}

TEST_F(SpriteTest, AnEmptySpriteWithATextureRectIsAPlainTintedRectangle) {
    Sprite* rectangle = Sprite::create();
    rectangle->setTextureRect(Rect(0, 0, 220, 12));
    // With the anchor on the middle of the left edge, the rectangle runs from x 10 to 10 + 220 =
    // 230 and from y 44 to 50 + 6 = 56.
    rectangle->setAnchorPoint(ScreenPoint(0, 0.5f));
    rectangle->setPosition(ScreenPoint(10, 50));
    rectangle->setColor(Color3B(197, 206, 124));
    rectangle->setOpacity(180);
    scene->addChild(rectangle);
    const NullRenderer::Submitted& s = onlyQuad();
    EXPECT_EQ(s.state.texture, nullptr);
    // The opacity becomes the alpha of the vertex colour.
    EXPECT_EQ(s.quad.topRight.color, Color4B(197, 206, 124, 180));
    EXPECT_FLOAT_EQ(s.quad.topRight.x, 230.0f);
    EXPECT_FLOAT_EQ(s.quad.topRight.y, 56.0f);
}

TEST_F(SpriteTest, AColourUniformProgramGetsTheColourThereAndWhiteVertices) {
    // Declaring u_color in the fragment source is what makes the sprite send its colour as a
    // uniform instead of in the vertices.
    ShaderCache::instance().add("TestTint", ShaderProgram::createFromSources(
                                                "void main() {}", "uniform vec4 u_color; void main() {}"));
    Sprite* sprite = Sprite::createWithSpriteFrameName("test_frame");
    sprite->setPosition(ScreenPoint(100, 100));
    sprite->setColor(Color3B(10, 20, 30));
    sprite->setOpacity(99);
    sprite->setProgram("TestTint");
    sprite->setBlendMode(BlendMode::Premultiplied);
    scene->addChild(sprite);
    const NullRenderer::Submitted& s = onlyQuad();
    EXPECT_EQ(s.state.program, ShaderCache::instance().get("TestTint"));
    // The tint and the opacity travel apart: the uniform is opaque, while the white vertices carry
    // the 99 as alpha. Either one in both places would be applied twice by a shader that
    // multiplies them.
    EXPECT_EQ(s.state.uniformColor, Color4B(10, 20, 30, 255));
    EXPECT_EQ(s.quad.bottomLeft.color, Color4B(255, 255, 255, 99));
    EXPECT_EQ(s.state.blend, BlendMode::Premultiplied);
    EXPECT_TRUE(renderer().usedProgram("TestTint"));

    // An unknown name leaves the program as it was and logs the name.
    sprite->setProgram("NoSuchProgram");
    EXPECT_EQ(sprite->getProgram(), ShaderCache::instance().get("TestTint"));
    EXPECT_TRUE(logged("NoSuchProgram"));
}

TEST_F(SpriteTest, SpritesOutsideTheVisibleAreaSubmitNothing) {
    struct Case {
        ScreenPoint position;
        bool drawn;
    };
    // Half the sprite is 16 × 8. At x -15 its right edge is at 1 and still shows; at -17 it is at
    // -1. At x 657 the left edge is at 641, and at y 969 the bottom edge is at 961, each one point
    // too far.
    const Case cases[] = {
        {ScreenPoint(320, 480), true},  {ScreenPoint(-15, 480), true},  // half off the left edge
        {ScreenPoint(-17, 480), false}, {ScreenPoint(320, 969), false}, // past the left, past the top
        {ScreenPoint(657, 480), false}, {ScreenPoint(320, -9), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.position.x << "," << c.position.y);
        Sprite* sprite = Sprite::createWithSpriteFrameName("test_frame"); // 32 × 16, centred
        sprite->setPosition(c.position);
        scene->addChild(sprite);
        runtime().step(0.0);
        EXPECT_EQ(renderer().lastFrameQuads().size(), c.drawn ? 1u : 0u);
        // A sprite that is left out is counted as culled, which tells it from one that never tried
        // to draw.
        EXPECT_EQ(runtime().getFrameStats().quadsCulled, c.drawn ? 0 : 1);
        sprite->removeFromParent();
    }
}

TEST_F(SpriteTest, QuadsSharingAStateShareADrawCall) {
    Texture* other = Texture::createFromPixels(4, 4, std::vector<uint8_t>(4 * 4 * 4, 255));
    // The sprites share one z-order, so they are submitted in the order of these calls.
    auto add = [&](Texture* texture, BlendMode blend) {
        Sprite* sprite = Sprite::createWithSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 4, 4)));
        sprite->setPosition(ScreenPoint(50, 50));
        sprite->setBlendMode(blend);
        scene->addChild(sprite);
    };
    add(sheet, BlendMode::Normal);
    add(sheet, BlendMode::Normal);
    add(other, BlendMode::Normal);
    add(other, BlendMode::Premultiplied);
    add(sheet, BlendMode::Normal);
    runtime().step(0.0);
    EXPECT_EQ(runtime().getFrameStats().quads, 5);
    // Only neighbours with the same texture and blend mode merge: the first two share a call, and
    // the next three each differ from the one before. The last matches the first two but cannot
    // join them across the quads between.
    EXPECT_EQ(runtime().getFrameStats().drawCalls, 4);
}

} // namespace
