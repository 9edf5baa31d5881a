/*
 * Plays the splash screen frame by frame and checks how it gives way to the title, by its timer or
 * by a touch. The fixture runs the scene and then looks up the splash layer in it; the number of
 * Fader children shows how many fades are under way. The layer belongs to the scene, so faders()
 * is for use only while the splash is still up.
 */
#include "Game/Scene/SplashScene.h"

#include "Game/Scene/Fader.h"
#include "Game/Scene/TitleScene.h"
#include "game/Scene/ScreenWorld.h"

namespace {

class SplashSceneTest : public screentest::ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        engine::Runtime::instance().runWithScene(SplashScene::createScene());
        splash = running<SplashScene>();
        ASSERT_NE(splash, nullptr);
    }
    int faders() const {
        int count = 0;
        for (engine::Node* child : splash->getChildren()) {
            count += dynamic_cast<Fader*>(child) != nullptr ? 1 : 0;
        }
        return count;
    }
    bool onTitle() const { return running<TitleScene>() != nullptr; }

    SplashScene* splash = nullptr;
};

TEST_F(SplashSceneTest, ComesUpFromBlackHoldsThreeSecondsThenFadesToTheTitleWithoutMusic) {
    EXPECT_EQ(faders(), 1);
    stepSeconds(0.6);
    EXPECT_EQ(faders(), 0);
    EXPECT_TRUE(splash->isScheduled("ShowSplash"));
    // 3.4 s in, the hold is not over; 3.7 s in, it is. The three seconds therefore do not count
    // from the first frame.
    stepSeconds(2.8);
    EXPECT_FALSE(splash->isFadingOut());
    stepSeconds(0.3);
    EXPECT_TRUE(splash->isFadingOut());
    EXPECT_FALSE(onTitle());
    ASSERT_TRUE(stepUntil([this]() { return onTitle(); }, 1.0));
    EXPECT_EQ(audio().count("playMusic", TitleScene::kMusic), 1) << "the title's music, none of the splash's";
    EXPECT_EQ(audio().count("playMusic"), 1);
}

// The screen hears a touch during its own fade-in: the player may skip it at once.
TEST_F(SplashSceneTest, ATouchDuringTheFadeInStartsTheFadeOutAndTheTimerLaterDoesNothing) {
    stepSeconds(0.2);
    tap(centre());
    EXPECT_TRUE(splash->isFadingOut());
    // At 0.2 s the fade-in is still there, so the fade-out is the second fader.
    EXPECT_EQ(faders(), 2);
    tap(centre());
    EXPECT_EQ(faders(), 2) << "one fade-out only";
    ASSERT_TRUE(stepUntil([this]() { return onTitle(); }, 1.0));
}

TEST_F(SplashSceneTest, TheTimerAfterATouchStartsNoSecondFadeOut) {
    stepSeconds(3.3);
    tap(centre());
    // The fade-in is long gone, so this one is the fade-out; a second one from the timer would
    // make two.
    EXPECT_EQ(faders(), 1);
    stepSeconds(0.3); // the three seconds are up
    EXPECT_EQ(faders(), 1);
    ASSERT_TRUE(stepUntil([this]() { return onTitle(); }, 1.0));
}

TEST_F(SplashSceneTest, TheImageStandsOnWhiteAtTheCentre) {
    const std::vector<engine::Node*>& children = splash->getChildren();
    // Guards the indexing below: child 0 is the white backing, child 1 the image.
    ASSERT_GE(children.size(), 2u);
    EXPECT_EQ(children[0]->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(children[0]->getContentSize(), engine::Runtime::instance().getVisibleSize());
    EXPECT_EQ(children[1]->getPosition(), centre());
    EXPECT_GT(children[1]->getContentSize().width, 0.0f) << "Texture/Splash.png is loaded";
}

} // namespace
