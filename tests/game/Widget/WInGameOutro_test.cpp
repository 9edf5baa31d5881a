/*
 * Steps the ending overlay through its opening in fixed time slices and checks what is visible at
 * each stage, which text it takes from the settings and how it answers touches. The fixture
 * subscribes to the touch event before adding the overlay to the scene, and counts the events in
 * touched. The opening runs in order: the backdrop darkens by 0.5 s, the title arrives by 1.0 s
 * and the closing text by 1.3 s, and only then does isReady turn true.
 */
#include "Game/Widget/WInGameOutro.h"

#include "Engine/Scene/Label.h"
#include "Engine/Scene/Sprite.h"
#include "Game/GameFunctions.h"
#include "game/Widget/ScreenViewWorld.h"

#include <string>

namespace {

class InGameOutroTest : public widgettest::ScreenViewWorld {
protected:
    // The ending as the in-game scene shows it: bound, then added.
    void show(const std::string& title) {
        outro = WInGameOutro::create(title);
        keep = outro;
        subscriptions += outro->TouchedEvent.Subscribe([this]() { ++touched; });
        scene->addChild(outro);
    }
    // In the backdrop's coordinates.
    static engine::ScreenPoint middle() {
        const engine::Size visible = GetVisibleSize();
        return engine::ScreenPoint(visible.width / 2, visible.height / 2);
    }

    WInGameOutro* outro = nullptr;
    engine::Ref<WInGameOutro> keep;
    int touched = 0;
};

} // namespace

TEST_F(InGameOutroTest, DarkensTheDungeonAndSlidesTheTitleAndTheClosingTextIntoPlace) {
    show("GAME OVER");
    EXPECT_EQ(outro->getLocalZOrder(), 10000);
    EXPECT_EQ(outro->getContentSize(), GetVisibleSize());
    EXPECT_EQ(outro->getPosition(), centre());
    const engine::Sprite* backdrop = outro->getBackdrop();
    EXPECT_EQ(middleOf(backdrop), centre());
    EXPECT_EQ(backdrop->getOpacity(), 0);
    const engine::Label* title = outro->getTitleLabel();
    EXPECT_EQ(title->getString(), "GAME OVER");
    EXPECT_EQ(title->getFontSize(), 60.0f);
    EXPECT_EQ(title->getTextColor(), engine::Color3B(158, 255, 195));
    EXPECT_EQ(title->getAnchorPoint(), engine::ScreenPoint(0.5f, 0.0f));
    EXPECT_EQ(title->getOpacity(), 0);
    const engine::Label* text = outro->getFinishTextLabel();
    EXPECT_EQ(text->getFontSize(), 30.0f);
    EXPECT_EQ(text->getOpacity(), 0);

    // Ten steps of kStep make 0.5 s, so one step is 0.05 s. The backdrop stops at 153, which is 60
    // percent of 255.
    stepFrames(10, kStep); // 0.5 s
    EXPECT_EQ(backdrop->getOpacity(), 153) << "the dungeon stays visible";
    EXPECT_EQ(title->getOpacity(), 0);
    stepFrames(1, kStep);
    EXPECT_GT(title->getPosition().y, middle().y + 24) << "the title starts above the centre";
    stepFrames(9, kStep); // 1.0 s
    EXPECT_EQ(title->getOpacity(), 255);
    EXPECT_EQ(title->getPosition(), middle()) << "its bottom edge rests on the centre";
    EXPECT_EQ(text->getOpacity(), 0);
    EXPECT_FALSE(outro->isReady());
    // One step only starts the closing text, which comes down from above its resting place. Five
    // more make six steps, 0.3 s after the title came to rest.
    stepFrames(1, kStep);
    EXPECT_GT(text->getPosition().y, middle().y - 32);
    stepFrames(5, kStep); // 1.3 s
    EXPECT_EQ(text->getOpacity(), 255);
    EXPECT_EQ(text->getPosition(), middle() + engine::ScreenPoint(0, -32));
    EXPECT_TRUE(outro->isReady());
    EXPECT_EQ(backdrop->getOpacity(), 153);
    EXPECT_EQ(outro->getParent(), scene) << "the scene fades out over it";
}

TEST_F(InGameOutroTest, TheClosingTextComesFromTheSettings) {
    struct Case {
        const char* config;
        const char* text;
    };
    for (const Case& c : {Case{"widget/once", "また挑もう"}, Case{"config/empty", ""}}) {
        // The settings are in place before show creates the ending, and each round removes its
        // ending so that the next one has the scene to itself.
        useConfig(c.config);
        show("GAME CLEAR");
        EXPECT_EQ(outro->getFinishTextLabel()->getString(), c.text) << c.config;
        EXPECT_EQ(outro->getTitleLabel()->getString(), "GAME CLEAR");
        outro->removeFromParent();
    }
}

TEST_F(InGameOutroTest, TouchesDoNothingUntilTheTextHasArrivedThenEveryOneRaisesTheEvent) {
    show("GAME CLEAR");
    int taps = 0;
    // The cap of 40 touches, 2 s of game time, ends the loop if the overlay never becomes ready;
    // the check on the time below then fails instead of the test hanging.
    while (!outro->isReady() && taps < 40) { // a touch in every frame until the ending is ready
        tap(taps % 2 == 0 ? centre() : engine::ScreenPoint(10, 10));
        ++taps;
    }
    EXPECT_EQ(touched, 0) << "ignored while anything still moves";
    // 26 touches of 0.05 s give 1.3 s. The tolerance is just over one step, so 25 and 27 pass too.
    EXPECT_NEAR(taps * kStep, 1.3, kStep * 1.01) << "ready once the closing text has come to rest";
    tap(centre());
    EXPECT_EQ(touched, 1);
    tap(engine::ScreenPoint(600, 900));
    EXPECT_EQ(touched, 2) << "every touch end raises it again";
    EXPECT_EQ(heardBelow, 0) << "swallowed, before and after";
}
