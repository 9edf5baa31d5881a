/*
 * Checks how a Label measures, wraps, aligns and colours its text, and when it turns the text into
 * a texture. Measuring works without a step, so size tests read the label straight after a change,
 * while tests of drawing add it to a scene, step once and inspect the recorded quads. The
 * fixture's own renderer is headless and causes no rasterising; the two small classes below
 * replace it where the number of renderings is counted.
 */
#include "Engine/Scene/Label.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

constexpr const char* kFont = "fonts/mplus-2p-regular.ttf";

class LabelTest : public enginetest::EngineTest {};

// Stands in for a real window: reports that it draws, so labels rasterise their text.
class DrawingRenderer : public NullRenderer {
public:
    bool isHeadless() const override { return false; }
};

class DrawingBackend : public Backend {
public:
    Size getFramePixels() const override { return Size(640, 960); }
    double now() const override { return 0.0; }
    void pollEvents(std::vector<PlatformEvent>&) override {}
    Renderer& getRenderer() override { return renderer; }
    void present() override {}
    bool isHeadless() const override { return false; }
    // Held by value, so the reference handed out lives exactly as long as the backend.
    DrawingRenderer renderer;
};

TEST_F(LabelTest, ContentSizeIsTheMeasuredTextAndFollowsChanges) {
    Label* label = Label::create("HP", kFont, 24);
    // A copy, so that it keeps the first measurement while the label changes.
    const Size small = label->getContentSize();
    EXPECT_GT(small.width, 0.0f);
    EXPECT_GT(small.height, 0.0f);
    label->setString("HP 15/15");
    EXPECT_GT(label->getContentSize().width, small.width);
    label->setFontSize(48);
    EXPECT_GT(label->getContentSize().height, small.height);
    label->setString("");
    EXPECT_EQ(label->getContentSize().width, 0.0f);
}

TEST_F(LabelTest, LinesWrapAtTheMaximumWidthAndLineHeightSetsTheirSpacing) {
    Label* label = Label::create("次のフロアに進みますか？次のフロアに進みますか？", kFont, 20);
    EXPECT_EQ(label->getLineCount(), 1);
    label->setMaxLineWidth(120);
    EXPECT_GT(label->getLineCount(), 2);
    EXPECT_LE(label->getContentSize().width, 120.0f);
    label->setLineHeight(26);
    // The height is the line count times the set spacing: five lines would give 130.
    EXPECT_FLOAT_EQ(label->getContentSize().height, 26.0f * static_cast<float>(label->getLineCount()));
}

TEST_F(LabelTest, ABoxFixesTheContentSizeAndAlignsTheTextInside) {
    Scene* scene = runScene();
    Label* label = Label::create("Ver ", kFont, 30);
    // Measured before the box is set, because afterwards the content size is that of the box.
    const Size text = label->getContentSize();
    label->setDimensions(Size(300, 100));
    label->setHorizontalAlignment(TextHAlign::Right);
    label->setVerticalAlignment(TextVAlign::Bottom);
    label->setAnchorPoint(ScreenPoint(0, 0));
    label->setPosition(ScreenPoint(10, 10));
    scene->addChild(label);
    EXPECT_EQ(label->getContentSize(), Size(300, 100));
    runtime().step(0.0);
    ASSERT_EQ(renderer().lastFrameQuads().size(), 1u);
    const Quad& quad = renderer().lastFrameQuads()[0].quad;
    // The box runs from x = 10 to 310. Right alignment puts the text's right edge there and its
    // left edge one text width before it.
    EXPECT_NEAR(quad.topRight.x, 310.0f, 0.01f);
    EXPECT_NEAR(quad.bottomLeft.x, 310.0f - text.width, 0.01f);
    EXPECT_NEAR(quad.bottomLeft.y, 10.0f, 0.01f);
}

TEST_F(LabelTest, HeadlessDrawingNeverRasterisesAndTheTextColourIsATint) {
    Scene* scene = runScene();
    Label* label = Label::create("テスト", kFont, 24);
    label->setPosition(ScreenPoint(100, 100));
    label->setColor(Color3B(128, 255, 255));
    label->setTextColor(Color3B(255, 0, 255));
    scene->addChild(label);
    runtime().step(0.0);
    EXPECT_EQ(label->getRenderCount(), 0);
    ASSERT_EQ(renderer().lastFrameQuads().size(), 1u);
    // The two colours multiply per channel: 128 × 255 / 255 = 128, 255 × 0 / 255 = 0 and 255 × 255
    // / 255 = 255.
    EXPECT_EQ(renderer().lastFrameQuads()[0].quad.bottomLeft.color, Color4B(128, 0, 255, 255));
}

TEST_F(LabelTest, ARealRendererRasterisesOnceAndAgainOnlyWhenTheTextChanges) {
    auto backend = std::make_unique<DrawingBackend>();
    // Taken before the backend is moved away. Moving the pointer leaves the object where it is, so
    // the reference stays good while the runtime keeps the backend.
    DrawingRenderer& drawing = backend->renderer;
    runtime().setBackend(std::move(backend));
    Scene* scene = runScene();
    Label* label = Label::create("HP 15/15", kFont, 24);
    label->setPosition(ScreenPoint(200, 200));
    scene->addChild(label);
    runtime().step(1.0 / 30.0);
    EXPECT_EQ(label->getRenderCount(), 1);
    ASSERT_EQ(drawing.lastFrameQuads().size(), 1u);
    EXPECT_NE(drawing.lastFrameQuads()[0].state.texture, nullptr);

    // Tints and moves reuse the texture.
    label->setTextColor(Color3B(255, 0, 0));
    label->setOpacity(100);
    label->setPosition(ScreenPoint(300, 300));
    // Setting the same text again counts as no change.
    label->setString("HP 15/15");
    runtime().step(1.0 / 30.0);
    EXPECT_EQ(label->getRenderCount(), 1);

    label->setString("HP 14/15");
    // A step after each change lets each one be rendered by itself: 1 for the first text, 1 for
    // the new text and 1 for the line height make 3.
    runtime().step(1.0 / 30.0);
    label->setLineHeight(40);
    runtime().step(1.0 / 30.0);
    EXPECT_EQ(label->getRenderCount(), 3);
}

TEST_F(LabelTest, AFontThatCannotBeOpenedGivesAnEmptySizeAndALogLine) {
    Label* label = Label::create("text", "fonts/no-such-font.ttf", 24);
    // A label is still returned, so callers get an empty text rather than a null pointer.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_TRUE(logged("no-such-font"));
}

} // namespace
