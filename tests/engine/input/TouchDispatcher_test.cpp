/*
 * Injected touches and window presses are run through the runtime to listeners hanging on scene
 * nodes, and what those listeners hear is compared with an exact list. The fixture starts a scene,
 * listen() hooks a recording listener to a node, and tap() plays one whole touch and steps a
 * frame. Because each callback appends to the same log, one comparison pins down both who heard
 * the touch and in what order. The location and pixel tests use listeners of their own, which keep
 * coordinates instead of names.
 */
#include "Engine/Input/Touch.h"
#include "Engine/Input/TouchEvent.h"
#include "Engine/Input/TouchListener.h"
#include "support/EngineTest.h"
#include <array>

using namespace engine;

namespace {

// Records what each listener heard as "<name>:<phase>".
class TouchDispatcherTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }
    // The began callback returns claims, which decides whether the node follows the touch, while
    // swallows is set on the listener itself, so tests can combine the two freely. The listener is
    // handed back so that a caller can still change it, as the disabled case does.
    TouchListener* listen(Node* node, const std::string& name, bool claims, bool swallows) {
        TouchListener* listener = TouchListener::create();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, name, claims, node](Touch*, TouchEvent* event) {
            heard.push_back(name + ":began");
            EXPECT_EQ(event->getCurrentTarget(), node);
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, TouchEvent*) { heard.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](Touch*, TouchEvent*) { heard.push_back(name + ":ended"); };
        listener->onTouchCancelled = [this, name](Touch*, TouchEvent*) {
            heard.push_back(name + ":cancelled");
        };
        node->addTouchListener(listener);
        return listener;
    }
    Node* child(Node* parent, int z) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }
    // All three phases are injected ahead of a single step of zero length, so no timer or action
    // time passes during the touch.
    void tap() {
        runtime().injectTouchBegan(ScreenPoint(10, 10));
        runtime().injectTouchMoved(ScreenPoint(12, 14));
        runtime().injectTouchEnded(ScreenPoint(12, 14));
        runtime().step(0.0);
    }
    Scene* scene = nullptr;
    std::vector<std::string> heard;
};

TEST_F(TouchDispatcherTest, TheTopmostClaimingSwallowerTakesTheTouchAlone) {
    // Added in the order z 1, 3, 2, so that neither first-added nor last-added could pass for
    // topmost.
    listen(child(scene, 1), "low", true, true);
    listen(child(scene, 3), "high", true, true);
    listen(child(scene, 2), "middle", true, true);
    tap();
    EXPECT_EQ(heard, (std::vector<std::string>{"high:began", "high:moved", "high:ended"}));
}

TEST_F(TouchDispatcherTest, WithoutSwallowingEveryClaimerHearsTheTouch) {
    listen(child(scene, 1), "low", true, false);
    // Returning false from began ends this listener's part in the touch: it logs "began" but gets
    // no "moved" or "ended".
    listen(child(scene, 2), "refuses", false, false);
    listen(child(scene, 3), "high", true, false);
    tap();
    EXPECT_EQ(heard, (std::vector<std::string>{"high:began", "refuses:began", "low:began", "high:moved",
                                               "low:moved", "high:ended", "low:ended"}));
}

TEST_F(TouchDispatcherTest, ARefusingListenerOnTopLetsTheTouchThrough) {
    listen(child(scene, 1), "low", true, true);
    // Swallowing counts only together with a claim. This listener would swallow, but as it
    // refuses, "low" below it still gets the whole touch.
    listen(child(scene, 2), "refuses", false, true);
    tap();
    EXPECT_EQ(heard, (std::vector<std::string>{"refuses:began", "low:began", "low:moved", "low:ended"}));
}

TEST_F(TouchDispatcherTest, PriorityFollowsDrawingOrderThroughTheTree) {
    // Drawing order: negative-z children, the parent, then the rest; ties in insertion order.
    Node* parent = child(scene, 0);
    // Every listener here refuses, so the touch is offered to all of them and the log is purely
    // the order of asking, which is the drawing order backwards.
    listen(parent, "parent", false, false);
    listen(child(parent, -1), "behind", false, false);
    listen(child(parent, 1), "front-first", false, false);
    listen(child(parent, 1), "front-second", false, false);
    // Ties with "parent" at z 0 but is added later, so it is drawn after that whole subtree and
    // asked first.
    listen(child(scene, 0), "uncle", false, false);
    tap();
    EXPECT_EQ(heard, (std::vector<std::string>{"uncle:began", "front-second:began", "front-first:began",
                                               "parent:began", "behind:began"}));
}

TEST_F(TouchDispatcherTest, HiddenOffSceneAndDisabledListenersHearNothing) {
    // Apart from the orphan, each silent listener sits above "visible", and all of them would
    // claim and swallow. If one on top were asked, "visible" would hear nothing and the comparison
    // would fail.
    Node* hiddenParent = child(scene, 5);
    hiddenParent->setVisible(false);
    listen(child(hiddenParent, 0), "under-hidden", true, true);
    Node* hidden = child(scene, 4);
    hidden->setVisible(false);
    listen(hidden, "hidden", true, true);
    listen(Node::create(), "orphan", true, true);
    listen(child(scene, 3), "disabled", true, true)->setEnabled(false);
    listen(child(scene, 1), "visible", true, true);
    tap();
    EXPECT_EQ(heard, (std::vector<std::string>{"visible:began", "visible:moved", "visible:ended"}));
}

TEST_F(TouchDispatcherTest, AClaimerHiddenMidTouchHearsNoMore) {
    Node* node = child(scene, 1);
    listen(node, "claimer", true, true);
    runtime().injectTouchBegan(ScreenPoint(1, 1));
    runtime().step(0.0);
    // Hiding the node between the frames drops it from the touch without a word: neither "ended"
    // nor "cancelled" is expected.
    node->setVisible(false);
    runtime().injectTouchEnded(ScreenPoint(1, 1));
    runtime().step(0.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"claimer:began"}));
}

TEST_F(TouchDispatcherTest, ATouchReportsItsStartPreviousAndCurrentLocations) {
    TouchListener* listener = TouchListener::create();
    std::vector<std::array<ScreenPoint, 4>> seen;
    auto record = [&](Touch* t) {
        // The indexes used below follow this order: 0 start, 1 previous, 2 current, 3 delta.
        seen.push_back({t->getStartLocation(), t->getPreviousLocation(), t->getLocation(), t->getDelta()});
    };
    listener->onTouchBegan = [&](Touch* t, TouchEvent*) {
        record(t);
        return true;
    };
    listener->onTouchMoved = [&](Touch* t, TouchEvent*) { record(t); };
    listener->onTouchEnded = [&](Touch* t, TouchEvent*) { record(t); };
    child(scene, 0)->addTouchListener(listener);
    runtime().injectTouchBegan(ScreenPoint(10, 10));
    runtime().injectTouchMoved(ScreenPoint(15, 30));
    runtime().injectTouchEnded(ScreenPoint(20, 25));
    runtime().step(0.0);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0][2], ScreenPoint(10, 10));
    EXPECT_EQ(seen[1][0], ScreenPoint(10, 10));
    EXPECT_EQ(seen[1][1], ScreenPoint(10, 10));
    // Delta is current minus previous: (15, 30) - (10, 10) = (5, 20). The release then has the
    // moved point (15, 30) as its previous location.
    EXPECT_EQ(seen[1][3], ScreenPoint(5, 20));
    EXPECT_EQ(seen[2][1], ScreenPoint(15, 30));
    EXPECT_EQ(seen[2][2], ScreenPoint(20, 25));
}

TEST_F(TouchDispatcherTest, APressWithoutReleaseCancelsTheOldTouchAndAReleaseWithoutPressIsIgnored) {
    listen(child(scene, 0), "claimer", true, true);
    // No touch is open yet, so this release leaves no entry in the log. The second press below
    // finds the first still open, which is cancelled before the new one begins.
    runtime().injectTouchEnded(ScreenPoint(1, 1));
    runtime().injectTouchBegan(ScreenPoint(1, 1));
    runtime().injectTouchBegan(ScreenPoint(2, 2));
    runtime().step(0.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"claimer:began", "claimer:cancelled", "claimer:began"}));
}

TEST_F(TouchDispatcherTest, WindowPixelsBecomeDesignPoints) {
    // A 1280 × 1920 window shows the 640 × 960 design at scale 2; pixels count from the top left.
    backend().resizeFrame(Size(1280, 1920));
    runtime().step(0.0);
    TouchListener* listener = TouchListener::create();
    ScreenPoint seen;
    listener->onTouchBegan = [&](Touch* t, TouchEvent*) {
        seen = t->getLocation();
        return true;
    };
    child(scene, 0)->addTouchListener(listener);
    PlatformEvent press;
    press.kind = PlatformEvent::Kind::TouchBegan;
    // x is 200 / 2 = 100. y is flipped first, as design points count from the bottom: (1920 -
    // 1820) / 2 = 50.
    press.pixel = ScreenPoint(200, 1820);
    backend().queueEvent(press);
    runtime().step(0.0);
    EXPECT_EQ(seen, ScreenPoint(100, 50));
}

} // namespace
