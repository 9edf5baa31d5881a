/*
 * Runs the music fades frame by frame and watches the volume, the playing state and the calls that
 * reach the audio. Each test starts with music playing and a node in a running scene, since a fade
 * is an action and advances with its node. The tests cover fades that run to their end, fades cut
 * short, and copies.
 */
#include "Game/Scene/BGMFade.h"

#include "Engine/Audio/Audio.h"
#include "game/Scene/ScreenWorld.h"

namespace {

class BGMFadeTest : public screentest::ScreenWorld {
protected:
    // The base set-up comes first, because the scene and the music rely on the world it prepares.
    void SetUp() override {
        ScreenWorld::SetUp();
        scene = engine::Scene::create();
        engine::Runtime::instance().runWithScene(scene);
        runner = engine::Node::create();
        scene->addChild(runner);
        engine::audio().playMusic("Sound/BGM/title.mp3", true);
    }

    engine::Scene* scene = nullptr;
    engine::Node* runner = nullptr;
};

TEST_F(BGMFadeTest, FadeInRaisesTheVolumeFromSilenceToFull) {
    runner->runAction(BGMFadeIn::create(1.0f));
    stepFrames(1);
    EXPECT_LT(audio().getMusicVolume(), 0.1f);
    stepSeconds(0.5);
    EXPECT_NEAR(audio().getMusicVolume(), 0.5f, 0.05f);
    // Together with the steps before, this passes the full second, so the volume must rest at
    // exactly 1.
    stepSeconds(0.6);
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), 1.0f);
    EXPECT_TRUE(audio().isMusicPlaying());
}

TEST_F(BGMFadeTest, FadeOutLowersTheVolumeToSilenceThenStopsTheMusicAndReleasesIt) {
    runner->runAction(BGMFadeOut::create(1.0f));
    stepSeconds(0.5);
    EXPECT_NEAR(audio().getMusicVolume(), 0.5f, 0.05f);
    EXPECT_TRUE(audio().isMusicPlaying());
    stepSeconds(0.6);
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), 0.0f);
    EXPECT_FALSE(audio().isMusicPlaying());
    EXPECT_EQ(audio().currentMusic(), "") << "released";
    EXPECT_EQ(audio().count("stopMusic"), 1);
}

// A fade whose node goes early still leaves the music as its end would have.
TEST_F(BGMFadeTest, AFadeStoppedEarlyEndsAsIfItHadFinished) {
    runner->runAction(BGMFadeIn::create(1.0f));
    stepSeconds(0.2);
    runner->removeFromParent();
    stepFrames(1);
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), 1.0f);

    engine::Node* other = engine::Node::create();
    scene->addChild(other);
    other->runAction(BGMFadeOut::create(1.0f));
    stepSeconds(0.2);
    other->stopAllActions();
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), 0.0f);
    EXPECT_FALSE(audio().isMusicPlaying());
    // One stop in the whole test shows that the fade-in, though cut short above, did not stop the
    // music.
    EXPECT_EQ(audio().count("stopMusic"), 1);
}

TEST_F(BGMFadeTest, ACloneHasTheSameDurationAndThereIsNoReverse) {
    const engine::Ref<BGMFadeIn> in = BGMFadeIn::create(0.75f);
    const engine::Ref<BGMFadeOut> out = BGMFadeOut::create(0.25f);
    const engine::Ref<BGMFadeIn> inCopy = in->clone();
    const engine::Ref<BGMFadeOut> outCopy = out->clone();
    EXPECT_FLOAT_EQ(inCopy->getDuration(), 0.75f);
    EXPECT_FLOAT_EQ(outCopy->getDuration(), 0.25f);
    // Both objects are still held here, so different addresses prove that the clone is a separate
    // action.
    EXPECT_NE(inCopy.get(), in.get());
    EXPECT_EQ(in->reverse(), nullptr);
    EXPECT_EQ(out->reverse(), nullptr);
}

} // namespace
