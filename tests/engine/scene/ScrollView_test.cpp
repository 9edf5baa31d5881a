/*
 * Drives a scroll view with injected touches and checks where its content ends up. The view shows
 * 400 of 1000 points, so the scroll offset runs from 0 at the top to 600 at the bottom. The drag
 * helper sends a whole gesture and then steps one frame; tests that need the finger to stay down
 * end the touch themselves.
 */
#include "Engine/Input/Touch.h"
#include "Engine/Input/TouchListener.h"
#include "Engine/Scene/ScrollView.h"
#include "Engine/Scene/Sprite.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// A 400-point-high view at (100, 100) over 1000 points of content.
class ScrollViewTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        view = ScrollView::create(Size(300, 400));
        view->setPosition(ScreenPoint(100, 100));
        view->setInnerContainerSize(Size(300, 1000));
        scene->addChild(view, 1);
    }
    // The x of 200 lies inside the view, which spans 100 to 400, and the y values used stay
    // between 100 and 500, so each drag starts and ends on it.
    void drag(float fromY, float toY, bool release = true) {
        runtime().injectTouchBegan(ScreenPoint(200, fromY));
        runtime().injectTouchMoved(ScreenPoint(200, (fromY + toY) / 2));
        runtime().injectTouchMoved(ScreenPoint(200, toY));
        if (release) {
            runtime().injectTouchEnded(ScreenPoint(200, toY));
        }
        runtime().step(1.0 / 30.0);
    }
    Scene* scene = nullptr;
    ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, StartsAtTheTopAndFollowsAVerticalDrag) {
    // To line up the tops, the container's origin sits at 400 - 1000 = -600; the offset counts up
    // from there.
    EXPECT_FLOAT_EQ(view->getContainer()->getPosition().y, -600.0f);
    EXPECT_FLOAT_EQ(view->getScrollOffset(), 0.0f);
    drag(150, 300);
    EXPECT_FLOAT_EQ(view->getScrollOffset(), 150.0f);
    EXPECT_FLOAT_EQ(view->getContainer()->getPosition().x, 0.0f) << "vertical only";
}

TEST_F(ScrollViewTest, WithoutBounceTheContentStopsAtItsEnds) {
    view->setBounceEnabled(false);
    // Each drag asks for 360 points, 720 in all, but only 600 are there. The way back asks for 740
    // and stops at 0.
    drag(120, 480);
    drag(120, 480);
    EXPECT_FLOAT_EQ(view->getScrollOffset(), 600.0f);
    drag(480, 110);
    drag(480, 110);
    EXPECT_FLOAT_EQ(view->getScrollOffset(), 0.0f);
}

TEST_F(ScrollViewTest, WithBounceItOverscrollsAtHalfSpeedAndSpringsBack) {
    drag(400, 200, false); // pulling down past the top
    // The finger moves 200 points past the top and the content follows by half of that.
    EXPECT_FLOAT_EQ(view->getScrollOffset(), -100.0f);
    runtime().injectTouchEnded(ScreenPoint(200, 200));
    stepFrames(60);
    EXPECT_FLOAT_EQ(view->getScrollOffset(), 0.0f);
}

TEST_F(ScrollViewTest, ItsDragIsSwallowedButTouchesOutsideItPassBelow) {
    TouchListener* below = TouchListener::create();
    int belowHeard = 0;
    below->onTouchBegan = [&](Touch*, TouchEvent*) {
        ++belowHeard;
        return true;
    };
    Node* backdrop = Node::create();
    backdrop->addTouchListener(below);
    // The backdrop lies below the view, which was added at z 1, so the view is offered the touch
    // first.
    scene->addChild(backdrop, 0);
    drag(150, 300);
    EXPECT_EQ(belowHeard, 0);
    runtime().injectTouchBegan(ScreenPoint(50, 50));
    runtime().injectTouchEnded(ScreenPoint(50, 50));
    runtime().step(0.0);
    EXPECT_EQ(belowHeard, 1);
}

TEST_F(ScrollViewTest, ContentShorterThanTheViewSitsAtTheTopAndDoesNotScroll) {
    view->setBounceEnabled(false);
    view->setInnerContainerSize(Size(300, 100));
    // The top of 100 points of content meets the top of the view at 400 - 100 = 300.
    EXPECT_FLOAT_EQ(view->getContainer()->getPosition().y, 300.0f);
    drag(150, 300);
    EXPECT_FLOAT_EQ(view->getScrollOffset(), 0.0f);
}

TEST_F(ScrollViewTest, ChildrenOfTheContainerAreClippedToTheView) {
    Sprite* line = Sprite::create();
    line->setTextureRect(Rect(0, 0, 10, 10));
    // Content y 995 is 995 - 600 = 395 inside the view, so the line is in sight and does get
    // submitted.
    line->setPosition(ScreenPoint(5, 995));
    view->getContainer()->addChild(line);
    runtime().step(0.0);
    ASSERT_EQ(renderer().lastFrameQuads().size(), 1u);
    EXPECT_EQ(renderer().lastFrameQuads()[0].clip, Rect(100, 100, 300, 400));
}

} // namespace
