/*
 * Whole frames are played on a backend without a window to check what the runtime does in each and
 * in which order: events and touches, timers, actions, drawing, scene changes. Most tests pass
 * step() an explicit delta, so the expected positions can be worked out by hand. Others queue
 * platform events, which take effect in the next step or frame. Settings, views and the
 * application's life are covered too, up to reset(), which puts the defaults back.
 */
#include "Engine/Action/CustomInterval.h"
#include "Engine/Action/MoveActions.h"
#include "Engine/Input/TouchListener.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/Sprite.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class RuntimeTest : public enginetest::EngineTest {};

TEST_F(RuntimeTest, ReplacingTheSceneStartsTheNewOneNextFrameAndFreesTheOldTreeAtItsEnd) {
    int destroyed = 0;
    Scene* first = runScene();
    Node* branch = enginetest::TrackedNode::create(&destroyed);
    branch->addChild(enginetest::TrackedNode::create(&destroyed));
    branch->addChild(enginetest::TrackedNode::create(&destroyed));
    first->addChild(branch);
    runtime().step(1.0 / 30.0);

    Scene* second = Scene::create();
    // The replacement is only noted here. Until the next step the first scene keeps running, so
    // code in the middle of a frame does not lose its tree.
    runtime().replaceScene(second);
    EXPECT_EQ(runtime().getRunningScene(), first);
    EXPECT_FALSE(second->isRunning());
    EXPECT_TRUE(branch->isRunning());

    second->retain(); // watched across the frame
    // Without this hold the branch would be gone with the old tree, and asking it below whether it
    // is running would touch freed memory.
    branch->retain();
    runtime().step(1.0 / 30.0);
    EXPECT_EQ(runtime().getRunningScene(), second);
    EXPECT_TRUE(second->isRunning());
    EXPECT_FALSE(branch->isRunning());
    // This drops the last hold on the branch, which takes its two children with it: three nodes
    // destroyed in all.
    branch->release();
    EXPECT_EQ(destroyed, 3) << "the old tree went with the frame's pool";
    second->release();
}

TEST_F(RuntimeTest, TheLastReplacementBeforeTheSwitchWins) {
    runScene();
    Scene* dropped = Scene::create();
    Scene* kept = Scene::create();
    runtime().replaceScene(dropped);
    runtime().replaceScene(kept);
    // A null scene is refused with a log line and leaves the pending choice alone, so "kept" still
    // wins.
    runtime().replaceScene(nullptr);
    EXPECT_TRUE(logged("no scene given"));
    runtime().step(0.0);
    EXPECT_EQ(runtime().getRunningScene(), kept);
}

TEST_F(RuntimeTest, OneFrameRunsTouchesThenTimersThenActionsThenDraws) {
    Scene* scene = runScene();
    std::vector<std::string> order;
    Node* node = Node::create();
    scene->addChild(node);
    TouchListener* listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch*, TouchEvent*) {
        order.push_back("touch");
        return true;
    };
    node->addTouchListener(listener);
    // With delay zero the timer is due in the very next frame, the same one that handles the touch
    // and the action.
    node->scheduleOnce([&] { order.push_back("timer"); }, 0.0f, "t");
    node->runAction(CustomInterval::create(1.0f, [&](float) { order.push_back("action"); }));
    runtime().injectTouchBegan(ScreenPoint(1, 1));
    const int framesBefore = backend().presentedFrames();
    runtime().step(0.1);
    EXPECT_EQ(order, (std::vector<std::string>{"touch", "timer", "action"}));
    EXPECT_EQ(backend().presentedFrames(), framesBefore + 1);
}

TEST_F(RuntimeTest, NodeTimersArePausedOffTheRunningSceneAndDelayZeroMeansNextFrame) {
    Scene* scene = runScene();
    // The Ref keeps the node alive through ten frames in which no parent holds it.
    Ref<Node> node = Node::create();
    int fired = 0;
    node->scheduleOnce([&] { ++fired; }, 0.1f, "later");
    node->scheduleOnce([&] { ++fired; }, 0.0f, "next");
    stepFrames(10);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(node->isScheduled("later"));
    // Joining the running scene lets the node's timers run. The next step fires only "next";
    // "later" still needs 0.1 s and has counted none of the time spent off the scene.
    scene->addChild(node);
    runtime().step(1.0 / 30.0);
    EXPECT_EQ(fired, 1);
    node->unschedule("later");
    stepFrames(10);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(node->isScheduled("later"));
}

TEST_F(RuntimeTest, StoppedLoopAdvancesNothingAndResumesWithoutAJump) {
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1.0f, ScreenPoint(100, 0)));
    // A quarter of a one-second move over 100 points puts the node at x = 25, the value it must
    // keep while the loop is stopped.
    runtime().step(0.25);
    PlatformEvent background;
    background.kind = PlatformEvent::Kind::EnterBackground;
    backend().queueEvent(background);
    // The background event is handled before time is played, so even this step's 0.25 s does not
    // move the node. This test launches no application, and the loop stops by itself.
    runtime().step(0.25);
    EXPECT_FALSE(runtime().isAnimating());
    const int presented = backend().presentedFrames();
    // Five steps of a full second would finish the move if the loop still ran.
    stepFrames(5, 1.0);
    EXPECT_NEAR(node->getPosition().x, 25.0f, 0.01f);
    EXPECT_EQ(backend().presentedFrames(), presented);

    // Away for a minute without frames (a browser stops calling us), then back.
    backend().advanceClock(60.0);
    PlatformEvent foreground;
    foreground.kind = PlatformEvent::Kind::EnterForeground;
    backend().queueEvent(foreground);
    // frame() takes no delta and measures the backend's clock instead. The first frame after the
    // return must therefore start counting afresh, or the 60 s would complete the move at once.
    runtime().frame();
    EXPECT_TRUE(runtime().isAnimating());
    EXPECT_NEAR(node->getPosition().x, 25.0f, 0.01f) << "the minute away is not played";
    // From here time counts again: 0.25 s more brings the node from 25 to 50.
    backend().advanceClock(0.25);
    runtime().frame();
    EXPECT_NEAR(node->getPosition().x, 50.0f, 0.01f);
}

// What the platform tells the runtime reaches the application in order.
class RecordingApplication : public Application {
public:
    explicit RecordingApplication(std::vector<std::string>& calls) : calls_(calls) {}
    ~RecordingApplication() override { calls_.push_back("destroyed"); }
    GLContextAttributes initGLContextAttrs() override {
        calls_.push_back("attributes");
        GLContextAttributes attributes;
        // Differs from what the runtime would otherwise hold, so the test can tell that the
        // returned attributes were kept.
        attributes.stencilBits = 0;
        return attributes;
    }
    bool applicationDidFinishLaunching() override {
        calls_.push_back("launched");
        return true;
    }
    void applicationDidEnterBackground() override { calls_.push_back("background"); }
    void applicationWillEnterForeground() override { calls_.push_back("foreground"); }

private:
    // The destructor writes here too, so the list must outlive the application. The test sees to
    // that by calling reset() while the list is still in scope.
    std::vector<std::string>& calls_;
};

TEST_F(RuntimeTest, TheApplicationHearsLaunchingThenBackgroundAndForegroundAndGoesWithTheRun) {
    std::vector<std::string> calls;
    // The attributes are asked for before launching, as a view made during the launch needs them.
    EXPECT_TRUE(runtime().launch(std::make_unique<RecordingApplication>(calls)));
    EXPECT_EQ(runtime().getGLContextAttributes().stencilBits, 0);
    // All three events are queued before one step and must be handled within it, in this order.
    // Quit only raises a flag; the step itself returns as usual.
    for (PlatformEvent::Kind kind : {PlatformEvent::Kind::EnterBackground,
                                     PlatformEvent::Kind::EnterForeground, PlatformEvent::Kind::Quit}) {
        PlatformEvent event;
        event.kind = kind;
        backend().queueEvent(event);
    }
    runtime().step(0.0);
    EXPECT_TRUE(runtime().isAnimating()) << "the application decides what the background stops";
    EXPECT_TRUE(runtime().isQuitRequested());
    // The runtime owns the application, so reset() destroys it and "destroyed" becomes the last
    // entry.
    runtime().reset();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"attributes", "launched", "background", "foreground", "destroyed"}));
    EXPECT_FALSE(runtime().launch(nullptr));
}

TEST_F(RuntimeTest, AViewIsMadeThroughThePlatformsFactoryWithTheApplicationsAttributes) {
    EXPECT_FALSE(runtime().createView("Gloomhold")) << "no factory yet";
    std::string madeFor;
    int depthBits = 0;
    runtime().setViewFactory([&](const std::string& name, const GLContextAttributes& attributes) {
        madeFor = name;
        depthBits = attributes.depthBits;
        // The frame size checked below comes from the backend made here, which shows that the
        // runtime took it over as its view.
        return std::make_unique<HeadlessBackend>(Size(1080, 1920));
    });
    EXPECT_TRUE(runtime().createView("Gloomhold"));
    EXPECT_TRUE(runtime().hasView());
    EXPECT_EQ(madeFor, "Gloomhold");
    EXPECT_EQ(depthBits, 24);
    EXPECT_EQ(runtime().getFramePixels(), Size(1080, 1920));

    runtime().setViewFactory([](const std::string&, const GLContextAttributes&) { return nullptr; });
    // The view made above has to go first, so that hasView() can show that the failing factory
    // left none behind.
    runtime().setBackend(nullptr);
    EXPECT_FALSE(runtime().hasView());
    EXPECT_FALSE(runtime().createView("Gloomhold"));
    EXPECT_TRUE(logged("no render view could be made"));
}

// A run nobody sees still plays: timers and actions go on, the renderer hears of no frame.
TEST_F(RuntimeTest, WithDrawingOffFramesRunButNothingIsDrawn) {
    Scene* scene = runScene();
    Sprite* box = Sprite::create();
    box->setTextureRect(Rect(0, 0, 50, 50));
    scene->addChild(box);
    box->runAction(MoveBy::create(1.0f, ScreenPoint(100, 0)));
    runtime().step(0.0);
    const int presented = backend().presentedFrames();
    runtime().setDrawingEnabled(false);
    // Ten steps of 0.05 s make half of the one-second move, hence x = 50 although nothing was
    // presented.
    stepFrames(10, 0.05);
    EXPECT_NEAR(box->getPosition().x, 50.0f, 0.01f);
    EXPECT_EQ(backend().presentedFrames(), presented);
    runtime().setDrawingEnabled(true);
    runtime().step(0.05);
    EXPECT_EQ(backend().presentedFrames(), presented + 1);
    EXPECT_EQ(renderer().lastFrameQuads().size(), 1u);
    runtime().reset();
    EXPECT_TRUE(runtime().isDrawingEnabled());
}

TEST_F(RuntimeTest, TheChosenResolutionPolicyHoldsAcrossResizes) {
    runScene();
    runtime().setDesignResolutionSize(Size(640, 960), ResolutionPolicy::FixedWidth);
    backend().resizeFrame(Size(1536, 2048));
    runtime().step(0.0);
    // The policy is applied again to the new frame. The next test, which sets no policy, gets a
    // width of 720 from the same frame size.
    EXPECT_NEAR(runtime().getVisibleSize().width, 640.0f, 0.01f);
    EXPECT_EQ(runtime().getResolutionPolicy(), ResolutionPolicy::FixedWidth);
}

TEST_F(RuntimeTest, AResizedFrameAppliesTheViewPolicyAgain) {
    Scene* scene = runScene();
    backend().resizeFrame(Size(1536, 2048));
    runtime().step(0.0);
    // The height sets the scale, 2048 / 960 = 2.133, and the width then shows 1536 / 2.133 = 720
    // design points.
    EXPECT_NEAR(runtime().getVisibleSize().width, 720.0f, 0.01f);
    EXPECT_NEAR(runtime().getScaleFactor(), 2048.0f / 960.0f, 1e-4f);
    EXPECT_EQ(scene->getContentSize(), runtime().getVisibleSize());
}

TEST_F(RuntimeTest, BadSettingsAreRefusedWithALogLine) {
    runtime().setFrameInterval(1.0 / 30.0);
    runtime().setFrameInterval(0.0);
    runtime().setFrameInterval(-1.0);
    EXPECT_DOUBLE_EQ(runtime().getFrameInterval(), 1.0 / 30.0);
    runtime().setDesignResolutionSize(Size(0, 960), ResolutionPolicy::FixedWidth);
    EXPECT_EQ(runtime().getDesignSize(), Size(640, 960));
    runtime().step(-1.0);
    runtime().runWithScene(nullptr);
    // One line for each refusal: two frame intervals, the design size, the negative step and the
    // null scene. The valid interval at the top adds none.
    EXPECT_EQ(logLines.size(), 5u);
}

TEST_F(RuntimeTest, TheStatisticsOverlayIsBuiltHeadlessAndDrawnLast) {
    Scene* scene = runScene();
    Sprite* box = Sprite::create();
    box->setTextureRect(Rect(0, 0, 50, 50));
    box->setPosition(ScreenPoint(100, 100));
    // The high z shows that the overlay comes last because it is drawn after the scene, not
    // because of its own z.
    scene->addChild(box, 1000);
    runtime().setDisplayStats(true);
    ASSERT_NE(runtime().getStatsOverlay().getLabel(), nullptr);
    stepFrames(20);
    const Label* label = runtime().getStatsOverlay().getLabel();
    EXPECT_NE(label->getString().find("fps"), std::string::npos);
    EXPECT_NE(label->getString().find("quads"), std::string::npos);
    EXPECT_GT(label->getContentSize().width, 0.0f);
    const auto& quads = renderer().lastFrameQuads();
    ASSERT_EQ(quads.size(), 2u);
    // The box stands near x = 100, so a last quad starting left of 10 can only be the overlay's.
    EXPECT_LT(quads.back().quad.bottomLeft.x, 10.0f) << "bottom left, after the scene";
    EXPECT_EQ(runtime().getFrameStats().quads, 2);
    EXPECT_NEAR(runtime().getFrameStats().framesPerSecond, 30.0, 0.1);
}

TEST_F(RuntimeTest, ResetRestoresEveryDefault) {
    // This and the calls below move one setting after another off its default, so the checks after
    // reset() cannot pass by chance.
    runScene()->scheduleOnce([] {}, 1.0f, "k");
    runtime().setDisplayStats(true);
    runtime().setFrameInterval(0.5);
    runtime().setDesignResolutionSize(Size(320, 480), ResolutionPolicy::FixedHeight);
    runtime().stopAnimation();
    runtime().injectTouchBegan(ScreenPoint(1, 1));
    runtime().reset();
    EXPECT_EQ(runtime().getRunningScene(), nullptr);
    EXPECT_FALSE(runtime().isDisplayStats());
    EXPECT_DOUBLE_EQ(runtime().getFrameInterval(), 1.0 / 60.0);
    EXPECT_EQ(runtime().getVisibleSize(), Size(640, 960));
    EXPECT_EQ(runtime().getResolutionPolicy(), ResolutionPolicy::ShowAll);
    EXPECT_FALSE(runtime().hasView());
    EXPECT_TRUE(runtime().isAnimating());
    EXPECT_TRUE(runtime().isHeadless());
    EXPECT_EQ(ReleasePool::instance().size(), 0u);
}

} // namespace
