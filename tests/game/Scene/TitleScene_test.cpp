/*
 * Shows the title screen under several configurations and frame sizes and checks its texts, art,
 * music, pulsing message and the way out of it. Each test calls showTitle itself, because a
 * fixture or frame size has to be set first. Children are found by type or by position in the
 * child list, so the order in which the title adds them matters here. Sound is judged from the
 * calls the silent audio has recorded.
 */
#include "Game/Scene/TitleScene.h"

#include "Game/GameFunctions.h"
#include "Game/Scene/Fader.h"
#include "game/Scene/ScreenWorld.h"

#include <vector>

namespace {

class TitleSceneTest : public screentest::ScreenWorld {
protected:
    void showTitle() {
        engine::Runtime::instance().runWithScene(TitleScene::createScene());
        title = running<TitleScene>();
        ASSERT_NE(title, nullptr);
    }
    // Keeps the order of the children, which the tests index by: 0 is the touch message, 1 the
    // version, 2 the remaining text.
    std::vector<engine::Label*> labels() const {
        std::vector<engine::Label*> found;
        for (engine::Node* child : title->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) {
                found.push_back(label);
            }
        }
        return found;
    }
    int faders() const {
        int count = 0;
        for (engine::Node* child : title->getChildren()) {
            count += dynamic_cast<Fader*>(child) != nullptr ? 1 : 0;
        }
        return count;
    }
    int startSounds() const { return audio().count("playEffect", TitleScene::kStartSound); }

    TitleScene* title = nullptr;
};

TEST_F(TitleSceneTest, ShowsTheConfiguredTextsWhereTheyBelong) {
    showTitle();
    const std::vector<engine::Label*> texts = labels();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->getString(), "画面にふれて 霜の砦へ");
    EXPECT_EQ(texts[0]->getPosition(), centre() + engine::ScreenPoint(0.0f, -346.0f));
    EXPECT_EQ(texts[1]->getString(), "Ver 0.1.0");
    // Anchored at its right edge, so a longer version word grows to the left and its end stays at
    // x = +260.
    EXPECT_EQ(texts[1]->getAnchorPoint(), engine::ScreenPoint(1.0f, 0.5f));
    EXPECT_EQ(texts[1]->getPosition(), centre() + engine::ScreenPoint(260.0f, -404.0f));
    EXPECT_EQ(texts[2]->getString(), "凍てつく砦の底へ");
    EXPECT_EQ(texts[2]->getPosition(), centre() + engine::ScreenPoint(236.0f, -9.0f));
    EXPECT_EQ(title->getChildren()[0]->getColor(), engine::Color3B(9, 175, 168));
}

// The widest portrait screen, a 3:4 tablet, shows 720 points: the art reaches both its sides, so
// that they never end on screen against the plain teal.
TEST_F(TitleSceneTest, TheArtSpansATabletsWholeWidth) {
    useFrame(engine::Size(768.0f, 1024.0f));
    showTitle();
    // The view is 960 points high, so a 3:4 frame is 960 × 768 / 1024 = 720 wide.
    ASSERT_FLOAT_EQ(GetVisibleSize().width, 720.0f);
    const engine::Rect art = title->getChildren()[1]->getBoundingBox();
    EXPECT_LE(art.minX(), 0.0f);
    EXPECT_GE(art.maxX(), GetVisibleSize().width);
}

TEST_F(TitleSceneTest, WithoutTitleTextsOnlyTheVersionWordRemains) {
    useFixture("no-keys");
    showTitle();
    const std::vector<engine::Label*> texts = labels();
    // The labels are still made when their texts are missing; they are just empty.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->getString(), "");
    EXPECT_EQ(texts[1]->getString(), "Ver ");
    EXPECT_EQ(texts[2]->getString(), "");
}

TEST_F(TitleSceneTest, TheMusicRisesFromSilenceAndTheStartSoundIsReady) {
    showTitle();
    EXPECT_EQ(audio().count("preloadEffect", TitleScene::kStartSound), 1);
    EXPECT_EQ(audio().currentMusic(), TitleScene::kMusic);
    stepFrames(1);
    // One frame is a thirtieth of a second: the music already plays, but hardly audibly.
    EXPECT_LT(audio().getMusicVolume(), 0.2f);
    stepSeconds(0.6);
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), 1.0f);
}

TEST_F(TitleSceneTest, TheMessagePulsesOnceTheScreenIsUp) {
    showTitle();
    engine::Label* message = title->getMessageLabel();
    // The pulse must not begin while the screen fades in, hence full opacity here; the two later
    // looks catch it on its way down and up again.
    stepSeconds(0.4);
    EXPECT_EQ(message->getOpacity(), 255);
    stepSeconds(0.6);
    EXPECT_LT(message->getOpacity(), 200) << "fading out";
    stepSeconds(1.0);
    EXPECT_GT(message->getOpacity(), 100) << "coming back";
}

TEST_F(TitleSceneTest, TwoTouchesPlayTheStartSoundTwiceButStartOneRun) {
    showTitle();
    // Lets the fade-in finish, so that the single fader counted below can only be the fade-out.
    stepSeconds(0.6);
    tap(centre());
    tap(centre());
    EXPECT_EQ(startSounds(), 2);
    EXPECT_EQ(faders(), 1) << "one fade-out";
    EXPECT_TRUE(title->isFadingOut());
    // The touch brings the message back to full opacity, wherever the pulse had left it.
    EXPECT_EQ(title->getMessageLabel()->getOpacity(), 255);
    EXPECT_EQ(title->getMessageLabel()->getNumberOfRunningActions(), 1u) << "blinking, no longer pulsing";
    // The reference keeps the old scene alive. Without it the new scene could be given the same
    // address, and the comparison of pointers below would mean nothing.
    const engine::Ref<engine::Scene> titleScene = engine::Runtime::instance().getRunningScene();
    ASSERT_TRUE(stepUntil([this]() { return running<TitleScene>() == nullptr; }, 1.0));
    EXPECT_NE(engine::Runtime::instance().getRunningScene(), titleScene.get()) << "a new run";
    // Silence or other music will both do; only the title's own music must have ended.
    EXPECT_FALSE(audio().isMusicPlaying() && audio().currentMusic() == TitleScene::kMusic);
    EXPECT_EQ(audio().count("unloadEffect", TitleScene::kStartSound), 1);
}

TEST_F(TitleSceneTest, LeavingBeforeTheMusicHasRisenStillStopsIt) {
    showTitle();
    // Two frames in, the volume is still rising, so the scene leaves with that rise unfinished.
    stepFrames(2);
    engine::Runtime::instance().replaceScene(engine::Scene::create());
    stepFrames(2);
    EXPECT_FALSE(audio().isMusicPlaying());
    EXPECT_EQ(audio().currentMusic(), "");
}

} // namespace
