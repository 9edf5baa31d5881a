/*
 * Checks who hears keys and the stick when several nodes listen. Listeners are asked from the
 * topmost node down until one takes the press, and that one alone then gets the repeats and the
 * release. Tests build nodes at chosen depths, inject or queue input, run a frame with step, and
 * compare the names gathered in one shared list. A scene change, a removed node or a stopped
 * runtime breaks the link between a press and its release, and several tests follow what happens
 * then.
 */
#include "Engine/Input/KeyDispatcher.h"
#include "Engine/Input/KeyListener.h"
#include "support/EngineTest.h"

#include <limits>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Records what each listener heard as "<name>:<pressed|repeat|released>".
class KeyDispatcherTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The base set-up comes first, since the scene needs the runtime it prepares.
        scene = runScene();
    }
    // The name and the answer are copied into the handlers, which run long after this call
    // returns. A listener with takes false still writes down that it was asked, so refusals show
    // in the list too. The listener is returned so that a test can disable it or add a stick
    // handler.
    KeyListener* listen(Node* node, const std::string& name, bool takes) {
        KeyListener* listener = KeyListener::create();
        listener->onKeyPressed = [this, name, takes](const KeyPress& press) {
            heard.push_back(name + (press.repeat ? ":repeat" : ":pressed"));
            return takes;
        };
        listener->onKeyReleased = [this, name](Key) { heard.push_back(name + ":released"); };
        node->addKeyListener(listener);
        return listener;
    }
    Node* child(Node* parent, int z) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }
    // Only injects the press; tests run a frame with step before they look at what was heard.
    void press(Key key, bool repeat = false) {
        KeyPress keyPress;
        keyPress.key = key;
        keyPress.repeat = repeat;
        runtime().injectKeyPressed(keyPress);
    }
    Scene* scene = nullptr;
    std::vector<std::string> heard;
};

TEST_F(KeyDispatcherTest, TheTopmostTakerHearsThePressItsRepeatsAndItsRelease) {
    listen(child(scene, 1), "low", true);
    listen(child(scene, 3), "refuses", false);
    listen(child(scene, 2), "middle", true);
    press(Key::W);
    press(Key::W, true);
    runtime().injectKeyReleased(Key::W);
    runtime().step(0.0);
    // The node at 3 is asked first and refuses, the one at 2 takes the press, and the one at 1 is
    // never asked. The repeat goes straight to the taker without asking the refuser again.
    EXPECT_EQ(heard, (std::vector<std::string>{"refuses:pressed", "middle:pressed", "middle:repeat",
                                               "middle:released"}));
}

TEST_F(KeyDispatcherTest, HiddenDisabledAndDetachedListenersHearNothing) {
    Node* hidden = child(scene, 3);
    listen(hidden, "hidden", true);
    hidden->setVisible(false);
    // The listeners above the last one would all take the press, so if one of them were still
    // asked, "heard" would be missing from the list.
    listen(child(scene, 2), "disabled", true)->setEnabled(false);
    Node* gone = child(scene, 4);
    listen(gone, "gone", true);
    gone->removeFromParent();
    listen(child(scene, 1), "heard", true);
    press(Key::A);
    runtime().step(0.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"heard:pressed"}));
}

// A press nobody took, and a key held while the scene changed, have no release and no repeats for
// anybody: the next scene hears that key only once it is pressed again.
TEST_F(KeyDispatcherTest, AKeyHeldAcrossASceneChangeDoesNotReachTheNextScene) {
    listen(child(scene, 1), "old", true);
    press(Key::Space);
    runtime().step(0.0);
    Scene* next = Scene::create();
    listen(child(next, 1), "new", true);
    runtime().replaceScene(next);
    // The new scene's listener would take a press, but this repeat and the release belong to one
    // made before the change, so neither is delivered.
    press(Key::Space, true);
    runtime().injectKeyReleased(Key::Space);
    runtime().step(0.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"old:pressed"}));
    press(Key::Space);
    runtime().step(0.0);
    EXPECT_EQ(heard.back(), "new:pressed");
}

TEST_F(KeyDispatcherTest, AHandlerMayRemoveItsOwnNodeAndTheReleaseThenGoesNowhere) {
    Node* window = child(scene, 2);
    KeyListener* closes = KeyListener::create();
    closes->onKeyPressed = [window](const KeyPress&) {
        // Takes the node out of the tree while its own listener is being called, so the dispatcher
        // has to get through the rest of the call without relying on the node still being
        // attached.
        window->removeFromParent();
        // Still counts as taken, so "below" is not asked for the press, nor does it inherit the
        // release when the taker has gone.
        return true;
    };
    closes->onKeyReleased = [this](Key) { heard.push_back("released"); };
    window->addKeyListener(closes);
    listen(child(scene, 1), "below", true);
    press(Key::Escape);
    runtime().step(0.0);
    runtime().injectKeyReleased(Key::Escape);
    runtime().step(0.0);
    EXPECT_TRUE(heard.empty());
}

TEST_F(KeyDispatcherTest, KeysQueuedOnTheHeadlessBackEndArriveInTheNextFrame) {
    listen(child(scene, 1), "node", true);
    PlatformEvent event;
    event.kind = PlatformEvent::Kind::KeyPressed;
    event.keyPress.key = Key::Enter;
    backend().queueEvent(event);
    // The same event object is changed and queued again; the first entry keeps the kind it had
    // when it was queued.
    event.kind = PlatformEvent::Kind::KeyReleased;
    backend().queueEvent(event);
    EXPECT_TRUE(heard.empty());
    runtime().step(0.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"node:pressed", "node:released"}));
}

TEST_F(KeyDispatcherTest, KeysReadWhileStoppedAreDropped) {
    listen(child(scene, 1), "node", true);
    runtime().stopAnimation();
    press(Key::Enter);
    // This frame runs while stopped and uses up the press. Were it kept, the frame after
    // startAnimation would deliver a key from before the restart.
    runtime().step(0.0);
    runtime().startAnimation();
    runtime().step(0.0);
    EXPECT_TRUE(heard.empty());
}

} // namespace

namespace {

TEST_F(KeyDispatcherTest, TheListenerThatTakesTheStickHearsItUntilItIsBackAtRest) {
    std::vector<ScreenPoint> heardLow;
    std::vector<ScreenPoint> heardHigh;
    KeyListener* low = listen(child(scene, 1), "low", true);
    low->onStickMoved = [&heardLow](const ScreenPoint& stick) {
        heardLow.push_back(stick);
        return true;
    };
    // Lies above "low", so it is asked first, but it refuses and is left out for the rest of the
    // movement.
    KeyListener* high = listen(child(scene, 2), "high", true);
    high->onStickMoved = [&heardHigh](const ScreenPoint& stick) {
        heardHigh.push_back(stick);
        return false;
    };
    runtime().injectStickMoved(ScreenPoint(0.5f, 0.5f));
    runtime().injectStickMoved(ScreenPoint(0.0f, 1.0f));
    runtime().injectStickMoved(ScreenPoint());
    // The movement ended with the first return to rest, so this second one reaches nobody: low
    // hears three of the four.
    runtime().injectStickMoved(ScreenPoint());
    runtime().step(0.0);
    EXPECT_EQ(heardHigh, (std::vector<ScreenPoint>{ScreenPoint(0.5f, 0.5f)})) << "asked, it refused";
    EXPECT_EQ(heardLow,
              (std::vector<ScreenPoint>{ScreenPoint(0.5f, 0.5f), ScreenPoint(0.0f, 1.0f), ScreenPoint()}));
}

TEST_F(KeyDispatcherTest, ANonsenseStickIsReadAtRestOrAtItsEnd) {
    // Hides the fixture's list of names, as this test gathers positions instead.
    std::vector<ScreenPoint> heard;
    KeyListener* listener = listen(child(scene, 1), "node", true);
    listener->onStickMoved = [&heard](const ScreenPoint& stick) {
        heard.push_back(stick);
        return true;
    };
    // Each axis is treated by itself: NaN becomes 0, and 7 is held at 1. In the next one -1e9
    // becomes -1 and infinity 1. The last, NaN with minus zero, comes out as rest and so ends the
    // movement.
    runtime().injectStickMoved(ScreenPoint(std::numeric_limits<float>::quiet_NaN(), 7.0f));
    runtime().injectStickMoved(ScreenPoint(-1e9f, std::numeric_limits<float>::infinity()));
    runtime().injectStickMoved(ScreenPoint(std::numeric_limits<float>::quiet_NaN(), -0.0f));
    runtime().step(0.0);
    EXPECT_EQ(heard,
              (std::vector<ScreenPoint>{ScreenPoint(0.0f, 1.0f), ScreenPoint(-1.0f, 1.0f), ScreenPoint()}));
}

} // namespace

namespace {

// Listeners are asked in the order the nodes are drawn, topmost first, however deep they lie: a
// child below zero is drawn before its parent, the others after it.
TEST_F(KeyDispatcherTest, ListenersAreAskedTopmostFirstInDrawingOrderAtAnyDepth) {
    // Drawn from the bottom up, the order is scene, field, the node deep in it, the backdrop at
    // -1, window, button; asking runs the other way. The window at 5 puts its whole subtree above
    // the field, so even its backdrop is asked before a node two levels down in the field.
    Node* window = child(scene, 5);
    listen(window, "window", false);
    listen(child(window, -1), "window's backdrop", false);
    listen(child(window, 0), "window's button", false);
    Node* field = child(scene, 1);
    listen(child(child(field, 0), 3), "deep in the field", false);
    // Every listener refuses, so the press travels the full length of the list and shows the
    // complete order.
    listen(scene, "scene", false);
    press(Key::A);
    runtime().step(0.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"window's button:pressed", "window:pressed",
                                               "window's backdrop:pressed", "deep in the field:pressed",
                                               "scene:pressed"}));
}

} // namespace
