/*
 * Starts the game's application object on a headless view and checks what the launch sets up:
 * frame interval, statistics, design resolution, render context and first scene. Configuration
 * comes from fixtures chosen before the launch, and the view comes from a factory unless one
 * already exists. Later tests send platform events for background and foreground, and check that
 * music and fades pause and then go on. A test that launches repeatedly resets the shared Runtime
 * in between.
 */
#include "Game/Scene/GameApplication.h"

#include "Game/Scene/Fader.h"
#include "Game/Scene/SplashScene.h"
#include "Game/Scene/TitleScene.h"
#include "game/Scene/ScreenWorld.h"

#include <string>
#include <vector>

namespace {

using engine::ResolutionPolicy;
using engine::Runtime;

class GameApplicationTest : public screentest::ScreenWorld {
protected:
    // As the platform starts the game: no view yet, one made through its factory.
    void launchOn(const engine::Size& framePixels) {
        Runtime& runtime = Runtime::instance();
        // Without a backend the launch has to ask the factory for a view, which is the path that
        // records the window name.
        runtime.setBackend(nullptr);
        // The size is captured by value, as the factory is stored in the runtime and may outlive
        // the caller's argument.
        runtime.setViewFactory(
            [this, framePixels](const std::string& name, const engine::GLContextAttributes&) {
                windowName = name;
                return std::make_unique<engine::HeadlessBackend>(framePixels);
            });
        EXPECT_TRUE(runtime.launch(std::make_unique<GameApplication>()));
    }
    void sendPlatform(engine::PlatformEvent::Kind kind) {
        engine::PlatformEvent event;
        event.kind = kind;
        // Posting only hands the event over; the frame stepped next gives the loop its chance to
        // act on it.
        Runtime::instance().postPlatformEvent(event);
        stepFrames(1);
    }

    std::string windowName;
};

TEST_F(GameApplicationTest, WithNoConfigurationItRunsThirtyFramesASecondWithoutStatisticsAndShowsTheSplash) {
    useFixture("no-keys");
    launchOn(engine::Size(640, 960));
    EXPECT_EQ(windowName, "Gloomhold");
    EXPECT_DOUBLE_EQ(Runtime::instance().getFrameInterval(), 1.0 / 30.0);
    EXPECT_FALSE(Runtime::instance().isDisplayStats());
    EXPECT_NE(running<SplashScene>(), nullptr);
}

TEST_F(GameApplicationTest, TheFrameRateAndTheStatisticsComeFromTheConfiguration) {
    useFixture("fps-sixty");
    launchOn(engine::Size(640, 960));
    EXPECT_DOUBLE_EQ(Runtime::instance().getFrameInterval(), 1.0 / 60.0);
    // The runtime is one shared instance, so the first launch must be cleared away before another
    // configuration can be tried.
    Runtime::instance().reset();
    useFixture("stats-on");
    launchOn(engine::Size(640, 960));
    EXPECT_TRUE(Runtime::instance().isDisplayStats());
}

// A frame rate of 0 would stop the loop, a negative or missing number make no sense: 30 stands in.
TEST_F(GameApplicationTest, AFrameRateThatIsNoPositiveNumberGivesThirtyWithOneLogLine) {
    for (const char* fixture : {"fps-zero", "fps-negative", "fps-nan"}) {
        SCOPED_TRACE(fixture);
        Runtime::instance().reset();
        log.reset(); // the old capture lets go of the log before the new one takes it
        // Assigning over the old capture directly would build the new one first, and the old
        // destructor would then clear the new sink, leaving the count below at 0.
        log = std::make_unique<LogCapture>();
        useFixture(fixture);
        launchOn(engine::Size(640, 960));
        EXPECT_DOUBLE_EQ(Runtime::instance().getFrameInterval(), 1.0 / 30.0);
        EXPECT_EQ(log->count("System/FPS"), 1);
    }
}

TEST_F(GameApplicationTest, TheDesignResolutionKeepsTheWholeWidthUnlessTheScreenIsWiderThanTwoToThree) {
    struct Case {
        engine::Size frame;
        ResolutionPolicy policy;
        engine::Size visible;
    };
    // The design size is 640 by 960. A 1080 by 1920 frame is narrower than 2:3, so the width stays
    // 640 and the height becomes 1920 * 640 / 1080 = 1137.78. A 1536 by 2048 frame is wider, so
    // the height stays 960 and the width becomes 1536 * 960 / 2048 = 720.
    const Case cases[] = {
        {engine::Size(640, 960), ResolutionPolicy::FixedWidth, engine::Size(640, 960)},
        {engine::Size(1280, 1920), ResolutionPolicy::FixedWidth, engine::Size(640, 960)},
        {engine::Size(1080, 1920), ResolutionPolicy::FixedWidth, engine::Size(640, 1137.78f)},
        {engine::Size(1536, 2048), ResolutionPolicy::FixedHeight, engine::Size(720, 960)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frame.width << "x" << c.frame.height);
        Runtime::instance().reset();
        launchOn(c.frame);
        EXPECT_EQ(Runtime::instance().getResolutionPolicy(), c.policy);
        EXPECT_NEAR(Runtime::instance().getVisibleSize().width, c.visible.width, 0.01f);
        EXPECT_NEAR(Runtime::instance().getVisibleSize().height, c.visible.height, 0.01f);
        EXPECT_EQ(running<SplashScene>()->getContentSize(), Runtime::instance().getVisibleSize())
            << "the screens lay themselves out against the visible size";
    }
}

TEST_F(GameApplicationTest, AViewThePlatformAlreadyMadeIsUsed) {
    useFrame(engine::Size(1080, 1920));
    bool factoryCalled = false;
    Runtime::instance().setViewFactory([&](const std::string&, const engine::GLContextAttributes&) {
        // The capture by reference is fine here, because the flag is a local that outlasts the
        // launch below.
        factoryCalled = true;
        return std::make_unique<engine::HeadlessBackend>();
    });
    Runtime::instance().launch(std::make_unique<GameApplication>());
    EXPECT_FALSE(factoryCalled);
    // This height follows from the 1080 by 1920 frame set above, so it shows that the existing
    // view was really used.
    EXPECT_NEAR(Runtime::instance().getVisibleSize().height, 1137.78f, 0.01f);
}

TEST_F(GameApplicationTest, TheRenderContextAsksForEightBitColourTwentyFourBitDepthAndEightBitStencil) {
    const engine::GLContextAttributes attributes = GameApplication().initGLContextAttrs();
    // Four channels of 8 bits add up to 32; the sum is checked, not each channel.
    EXPECT_EQ(attributes.redBits + attributes.greenBits + attributes.blueBits + attributes.alphaBits, 32);
    EXPECT_EQ(attributes.depthBits, 24);
    EXPECT_EQ(attributes.stencilBits, 8);
}

// In the background nothing moves and the music pauses; back in front, both go on from there.
TEST_F(GameApplicationTest, TheBackgroundPausesTheTitleMusicAndTheForegroundResumesTheSamePiece) {
    launchOn(engine::Size(640, 960));
    // The splash gives way to the title without input, so the test steps frames until the scene
    // changes and doesn't rely on a fixed time.
    ASSERT_TRUE(stepUntil([this]() { return running<TitleScene>() != nullptr; }));
    stepSeconds(1.0);
    ASSERT_TRUE(audio().isMusicPlaying());
    sendPlatform(engine::PlatformEvent::Kind::EnterBackground);
    EXPECT_FALSE(Runtime::instance().isAnimating());
    EXPECT_FALSE(audio().isMusicPlaying());
    // Time passes while the game is in the background, so music that came back by itself would be
    // caught by the counts below.
    stepSeconds(5.0);
    sendPlatform(engine::PlatformEvent::Kind::EnterForeground);
    EXPECT_TRUE(Runtime::instance().isAnimating());
    EXPECT_TRUE(audio().isMusicPlaying());
    // The count covers the whole test, so the 1 is the title's first start and a restart would
    // make it 2.
    EXPECT_EQ(audio().count("playMusic", TitleScene::kMusic), 1) << "resumed, not started again";
    EXPECT_EQ(audio().count("resumeMusic"), 1);
}

TEST_F(GameApplicationTest, AFadeInterruptedByTheBackgroundGoesOnWhereItStopped) {
    launchOn(engine::Size(640, 960));
    stepSeconds(0.2);
    Fader* fader = nullptr;
    for (engine::Node* child : running<SplashScene>()->getChildren()) {
        // Keeps the first Fader among the children; later ones don't replace it.
        fader = fader ? fader : dynamic_cast<Fader*>(child);
    }
    ASSERT_NE(fader, nullptr);
    // Holds the fader past its removal from the scene, so its parent can still be queried at the
    // end.
    const engine::Ref<Fader> keep = fader;
    const uint8_t before = fader->getRectangle()->getOpacity();
    sendPlatform(engine::PlatformEvent::Kind::EnterBackground);
    stepSeconds(2.0);
    // Two seconds in the background must not move the opacity at all.
    EXPECT_EQ(fader->getRectangle()->getOpacity(), before);
    sendPlatform(engine::PlatformEvent::Kind::EnterForeground);
    EXPECT_NE(fader->getParent(), nullptr) << "the fade is not over yet";
    // With the 0.2 seconds before the pause this makes about 0.55 seconds of running time, enough
    // for the fade to finish if the earlier part still counts.
    stepSeconds(0.35);
    EXPECT_EQ(fader->getParent(), nullptr);
}

} // namespace
