#include "DesktopLoop.h"

#include "Engine/Action/MoveActions.h"
#include "Engine/Audio/NullAudio.h"
#include "Engine/Runtime/HeadlessBackend.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>

namespace desktop {
namespace {

using namespace engine;

TEST(DesktopLoop, BackgroundStopsFramesAndMusicAndForegroundResumesBothWhereTheyWere) {
    Runtime& runtime = Runtime::instance();
    runtime.reset();
    auto headless = std::make_unique<HeadlessBackend>();
    HeadlessBackend& backend = *headless;
    runtime.setBackend(std::move(headless));
    auto recorder = std::make_unique<NullAudio>();
    NullAudio& audio = *recorder;
    setAudio(std::move(recorder));
    installLifecycleHandlers(runtime);

    Scene* scene = Scene::create();
    Node* walker = Node::create();
    scene->addChild(walker);
    walker->runAction(MoveBy::create(1.0f, ScreenPoint(100, 0)));
    runtime.runWithScene(scene);
    audio.playMusic("title.mp3", true);
    runtime.step(0.25);
    const float before = walker->getPosition().x;
    EXPECT_GT(before, 0.0f);

    backend.queueEvent({PlatformEvent::Kind::EnterBackground, {}, {}});
    runtime.step(0.25);
    runtime.step(0.25);
    EXPECT_FALSE(runtime.isAnimating());
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(audio.count("pauseMusic"), 1);
    EXPECT_FLOAT_EQ(walker->getPosition().x, before) << "nothing moves in the background";

    backend.queueEvent({PlatformEvent::Kind::EnterForeground, {}, {}});
    runtime.step(0.25);
    EXPECT_TRUE(runtime.isAnimating());
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(audio.count("resumeMusic"), 1);
    EXPECT_EQ(audio.count("playMusic"), 1) << "the same piece goes on, it is not started again";
    EXPECT_NEAR(walker->getPosition().x, before + 25.0f, 0.01f) << "the move goes on from where it stopped";

    runtime.reset();
    setAudio(std::make_unique<NullAudio>());
}

} // namespace
} // namespace desktop
