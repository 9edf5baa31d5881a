#include "Engine/Input/Touch.h"
#include "Engine/Input/TouchEvent.h"
#include "Engine/Input/TouchListener.h"
#include "support/EngineTest.h"

#include <vector>

using namespace engine;

namespace {

// The game starts in a tall phone's window (640 × 1138 design points visible, fixed width) and keeps
// that area when the window is resized: the picture is scaled whole into the new frame and centred.
class LetterboxTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        backend().resizeFrame(Size(640, 1138));
        runtime().step(0.0);
        runtime().setDesignResolutionSize(Size(640, 960), ResolutionPolicy::FixedWidth);
        runtime().keepVisibleAreaOnResize();
        scene = runScene();
        TouchListener* listener = TouchListener::create();
        listener->onTouchBegan = [this](Touch* touch, TouchEvent*) {
            heard.push_back(touch->getLocation());
            return false;
        };
        scene->addTouchListener(listener);
    }

    // Where a press at this window pixel (from the top left) lands, in design points.
    ScreenPoint pressAt(float x, float y) {
        heard.clear();
        PlatformEvent press;
        press.kind = PlatformEvent::Kind::TouchBegan;
        press.pixel = ScreenPoint(x, y);
        backend().queueEvent(press);
        runtime().step(0.0);
        return heard.empty() ? ScreenPoint(-1, -1) : heard.back();
    }

    Scene* scene = nullptr;
    std::vector<ScreenPoint> heard;
};

TEST_F(LetterboxTest, APointerAtThePicturesCornersMapsToTheVisibleAreasCornersAtEveryShape) {
    struct Case {
        const char* name;
        Size frame;
        float scale;
        Rect viewport; // pixels from the bottom left
    };
    const Case cases[] = {
        {"wider (a landscape monitor): bars left and right", Size(1600, 900), 900.0f / 1138.0f,
         Rect(547, 0, 640 * 900.0f / 1138.0f, 900)},
        {"taller and narrower: bars above and below", Size(320, 1000), 0.5f, Rect(0, 216, 320, 569)},
        {"the same shape, twice the size: no bars", Size(1280, 2276), 2.0f, Rect(0, 0, 1280, 2276)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend().resizeFrame(c.frame);
        runtime().step(0.0);
        EXPECT_FLOAT_EQ(runtime().getVisibleSize().width, 640.0f);
        EXPECT_FLOAT_EQ(runtime().getVisibleSize().height, 1138.0f);
        EXPECT_EQ(scene->getContentSize(), Size(640, 1138));
        EXPECT_NEAR(runtime().getScaleFactor(), c.scale, 1e-5f);
        const Rect& viewport = runtime().getViewport();
        EXPECT_NEAR(viewport.origin.x, c.viewport.origin.x, 0.01f);
        EXPECT_NEAR(viewport.origin.y, c.viewport.origin.y, 0.01f);
        EXPECT_NEAR(viewport.size.width, c.viewport.size.width, 0.01f);
        EXPECT_NEAR(viewport.size.height, c.viewport.size.height, 0.01f);

        // Window pixels count from the top left; design points from the bottom left.
        const float left = viewport.minX();
        const float top = c.frame.height - viewport.maxY();
        const ScreenPoint topLeft = pressAt(left, top);
        EXPECT_NEAR(topLeft.x, 0.0f, 0.01f);
        EXPECT_NEAR(topLeft.y, 1138.0f, 0.01f);
        const ScreenPoint bottomRight = pressAt(viewport.maxX(), top + viewport.size.height);
        EXPECT_NEAR(bottomRight.x, 640.0f, 0.01f);
        EXPECT_NEAR(bottomRight.y, 0.0f, 0.01f);
        // A design point back to its pixel, as a player pressing it would (the autoplay does).
        const ScreenPoint cornerPixel = runtime().designToPixel(ScreenPoint(0.0f, 1138.0f));
        EXPECT_NEAR(cornerPixel.x, left, 0.01f);
        EXPECT_NEAR(cornerPixel.y, top, 0.01f);
        const ScreenPoint middle(320.0f, 569.0f);
        EXPECT_NEAR(runtime().pixelToDesign(runtime().designToPixel(middle)).x, middle.x, 0.01f);
        EXPECT_NEAR(runtime().pixelToDesign(runtime().designToPixel(middle)).y, middle.y, 0.01f);
        // And the renderer draws into that same rectangle.
        EXPECT_EQ(renderer().lastFrameSetup().viewport.origin, viewport.origin);
    }
}

TEST_F(LetterboxTest, AnUnusableFrameKeepsTheViewAsItWas) {
    backend().resizeFrame(Size(0, 500));
    runtime().step(0.0);
    EXPECT_FLOAT_EQ(runtime().getScaleFactor(), 1.0f);
    EXPECT_EQ(runtime().getVisibleSize(), Size(640, 1138));
    EXPECT_TRUE(logged("cannot letterbox"));
}

TEST_F(LetterboxTest, WithoutKeepingTheAreaAResizeShowsMoreOfTheDesign) {
    runtime().reset();
    runScene();
    backend().resizeFrame(Size(1600, 900));
    runtime().step(0.0);
    EXPECT_EQ(runtime().getViewport().origin, ScreenPoint(0, 0));
    EXPECT_GT(runtime().getVisibleSize().width, 640.0f);
}

} // namespace
