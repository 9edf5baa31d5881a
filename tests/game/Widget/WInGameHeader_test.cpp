/*
 * Checks the header's layout, its texts and bars, its two buttons and its end of life. Each test
 * places a hero and then a header, changes the hero or the floor through the game's own calls, and
 * reads the result off the header's labels and bar scales. The header is driven by the game
 * manager's events: until the first one comes it shows its opening texts, whatever the hero's
 * values are. Button events only raise counters, which are compared with the sounds played and the
 * touches heard below.
 */
#include "Game/Widget/WInGameHeader.h"

#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Label.h"
#include "game/Widget/WidgetWorld.h"

#include <functional>

namespace {

using widgettest::pointNear;

class InGameHeaderTest : public widgettest::WidgetWorld {
protected:
    void SetUp() override {
        WidgetWorld::SetUp();
        // Some tests call TearDown and SetUp again for each case on the same fixture object, so
        // the initial values of the members are not enough to start the counts from zero.
        logPressed = mapPressed = 0;
        hero = placeHero();
        ASSERT_NE(hero, nullptr);
        createHeader();
    }
    // Subscribes to the header it has just made, so the layout test can replace the header for
    // each screen size and still have working counters.
    void createHeader() {
        header = WInGameHeader::create();
        ASSERT_NE(header, nullptr);
        scene->addChild(header, 4);
        subscriptions += header->LogButtonEvent.Subscribe([this]() { ++logPressed; });
        subscriptions += header->MapButtonEvent.Subscribe([this]() { ++mapPressed; });
    }
    std::string hitPointText() const { return header->getHitPointLabel()->getString(); }

    Actor* hero = nullptr;
    WInGameHeader* header = nullptr;
    int logPressed = 0;
    int mapPressed = 0;
};

TEST_F(InGameHeaderTest, IsLaidOutAgainstTheVisibleArea) {
    for (const engine::Size& screen : {kDesignScreen, kTallPhone, kTablet}) {
        useScreen(screen);
        const engine::Size visible = engine::Runtime::instance().getVisibleSize();
        SCOPED_TRACE(std::to_string(visible.width) + " x " + std::to_string(visible.height));
        // A header takes its layout from the visible area when it is made, so the one from the
        // previous screen has to go.
        header->removeFromParent();
        createHeader();
        const float w = visible.width;
        const float top = visible.height;

        EXPECT_EQ(header->getContentSize(), engine::Size(w, 150.0f));
        EXPECT_TRUE(pointNear(worldPointOf(header, 0.5f, 1.0f), {w / 2.0f, top}));
        // Vertical distances are taken from the top edge: on an area of 640 x 960 the log button's
        // centre is at (558, 902).
        EXPECT_TRUE(pointNear(middleOf(header->getLogButton()), {w - 82.0f, top - 58.0f}));
        EXPECT_EQ(header->getLogButton()->getContentSize(), engine::Size(99.0f, 99.0f));
        EXPECT_TRUE(pointNear(middleOf(header->getMapButton()), {76.0f, top - 131.0f}));
        EXPECT_TRUE(pointNear(worldPointOf(header->getFloorLabel(), 1.0f, 0.5f), {122.0f, top - 55.0f}));
        EXPECT_TRUE(pointNear(worldPointOf(header->getLevelLabel(), 0.0f, 0.5f), {41.0f, top - 92.0f}));
        EXPECT_TRUE(pointNear(worldPointOf(header->getHitPointLabel(), 1.0f, 0.5f),
                              {w / 2.0f + 123.0f, top - 24.0f}));
        // Each full bar covers its gauge, 220 points from 110 left of the gauge's centre.
        EXPECT_TRUE(
            pointNear(worldPointOf(header->getHitPointBar(), 0.0f, 0.5f), {w / 2.0f - 98.0f, top - 44.0f}));
        EXPECT_TRUE(
            pointNear(worldPointOf(header->getHitPointBar(), 1.0f, 0.5f), {w / 2.0f + 122.0f, top - 44.0f}));
        EXPECT_TRUE(
            pointNear(worldPointOf(header->getMagicPointBar(), 0.0f, 0.5f), {w / 2.0f - 98.0f, top - 72.0f}));
        EXPECT_TRUE(pointNear(worldPointOf(header->getMagicPointBar(), 1.0f, 0.5f),
                              {w / 2.0f + 122.0f, top - 72.0f}));
    }
}

TEST_F(InGameHeaderTest, StartsWithTheFirstFloorAndFullGauges) {
    EXPECT_EQ(header->getFloorLabel()->getString(), "1F");
    EXPECT_EQ(header->getLevelLabel()->getString(), "LV.1");
    // This is the header's opening text and not the hero's own figures, which are 20 of 20; no
    // parameter event has come yet.
    EXPECT_EQ(hitPointText(), "15/15");
    EXPECT_EQ(header->getHitPointBar()->getScaleX(), 1.0f);
    EXPECT_EQ(header->getMagicPointBar()->getScaleX(), 1.0f);
}

// The hero has 20 of 20 hit points and 100 of 100 magic points.
TEST_F(InGameHeaderTest, ShowsThePlayersHitPointsByTheirIntegerPart) {
    struct Case {
        const char* what;
        std::function<void(Actor&)> change;
        const char* text;
        float bar;
    };
    using Op = Actor::eParamOperator;
    // Each case gives the change, the text and the bar's scale. The bar uses the integer parts as
    // the text does: 15.9 of 20 gives 15 / 20 = 0.75, not 0.795. The case of 0 of 15 relies on the
    // lowered maximum pulling the hit points down from 20 to 15, so that taking 15 more leaves 0.
    // A maximum of 0 must give a scale of 0 and not the result of a division by zero.
    const Case cases[] = {
        {"a blow of 4.1 leaves 15.9, shown as 15",
         [](Actor& a) { a.UpdateParameterValue("HP", Op::Subtract, 4.1f); }, "15/20", 0.75f},
        {"0 of 15 empties the bar",
         [](Actor& a) {
             a.UpdateParameterValue("MaxHP", Op::Subtract, 5.0f);
             a.UpdateParameterValue("HP", Op::Subtract, 15.0f);
         },
         "0/15", 0.0f},
        {"a raised maximum alone refreshes both",
         [](Actor& a) { a.UpdateParameterValue("MaxHP", Op::Add, 20.0f); }, "20/40", 0.5f},
        {"a maximum of 0 shows an empty bar",
         [](Actor& a) { a.UpdateParameterValue("MaxHP", Op::Subtract, 20.0f); }, "0/0", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new hero and header for each case, since the changes would otherwise add up.
        TearDown();
        SetUp();
        c.change(*hero);
        EXPECT_EQ(hitPointText(), c.text);
        EXPECT_FLOAT_EQ(header->getHitPointBar()->getScaleX(), c.bar);
        EXPECT_EQ(header->getMagicPointBar()->getScaleX(), 1.0f);
    }
}

TEST_F(InGameHeaderTest, FillsTheMagicPointBarFromTheCurrentValues) {
    // 75 of 100 gives 0.75; raising the maximum to 200 leaves the current 75 alone, so the bar
    // drops to 75 / 200 = 0.375.
    hero->UpdateParameterValue("MP", Actor::eParamOperator::Subtract, 25.0f);
    EXPECT_FLOAT_EQ(header->getMagicPointBar()->getScaleX(), 0.75f);
    hero->UpdateParameterValue("MaxMP", Actor::eParamOperator::Add, 100.0f);
    EXPECT_FLOAT_EQ(header->getMagicPointBar()->getScaleX(), 0.375f);
    EXPECT_EQ(hitPointText(), "15/15") << "magic points leave the hit-point figures alone";
    EXPECT_EQ(header->getHitPointBar()->getScaleX(), 1.0f);
}

TEST_F(InGameHeaderTest, ShowsTheLevelFromTheEventsValue) {
    // The level starts at 1, so 1 + 3.7 gives 4.7, and the label shows 4: the fraction is cut off,
    // not rounded.
    hero->UpdateParameterValue("Level", Actor::eParamOperator::Add, 3.7f); // asks for 4.7
    EXPECT_EQ(header->getLevelLabel()->getString(), "LV.4");
}

TEST_F(InGameHeaderTest, ShowsTheFloorNumberOnEveryFloorChange) {
    // Runs past 9 so that the label is also seen with two digits.
    for (int floor = 2; floor <= 12; ++floor) {
        manager->NextFloor();
        EXPECT_EQ(header->getFloorLabel()->getString(), std::to_string(floor) + "F");
    }
    EXPECT_EQ(header->getFloorLabel()->getString(), "12F");
}

TEST_F(InGameHeaderTest, IgnoresOtherActorsAndOtherParameters) {
    // The grunt has index 1, and the header must tell its events from the hero's by that index.
    // The parameters changed on it are ones the header does show for the hero, so a missing check
    // would alter a label or a bar.
    Actor* grunt = place("Grunt", {7, 7});
    ASSERT_EQ(grunt->getIndex(), 1);
    grunt->Damage(12);
    grunt->UpdateParameterValue("MP", Actor::eParamOperator::Subtract, 50.0f);
    grunt->UpdateParameterValue("Level", Actor::eParamOperator::Add, 5.0f);
    // These come from the right actor but concern parameters the header has no display for.
    hero->UpdateParameterValue("EXP", Actor::eParamOperator::Add, 30.0f);
    hero->UpdateParameterValue("Power", Actor::eParamOperator::Subtract, 3.0f);
    EXPECT_EQ(hitPointText(), "15/15");
    EXPECT_EQ(header->getHitPointBar()->getScaleX(), 1.0f);
    EXPECT_EQ(header->getMagicPointBar()->getScaleX(), 1.0f);
    EXPECT_EQ(header->getLevelLabel()->getString(), "LV.1");
}

TEST_F(InGameHeaderTest, ButtonsRaiseTheirEventWithTheConfirmSound) {
    struct Case {
        const char* what;
        bool logButton;
    };
    for (const Case& c : {Case{"log", true}, Case{"map", false}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        tap(middleOf(c.logButton ? header->getLogButton() : header->getMapButton()));
        // The other button's counter has to stay at 0, which would reveal two events wired the
        // wrong way round.
        EXPECT_EQ(logPressed, c.logButton ? 1 : 0);
        EXPECT_EQ(mapPressed, c.logButton ? 0 : 1);
        EXPECT_EQ(pressOK(), 1);
        EXPECT_EQ(playedEffects(), 1);
        EXPECT_EQ(heardBelow, 0) << "the header keeps the touches it claims";
    }
}

TEST_F(InGameHeaderTest, TouchesOffTheButtonsDoNothingAndPassBelow) {
    const engine::Size visible = engine::Runtime::instance().getVisibleSize();
    // Both points lie within the header's 150 points of height but off its buttons, so the header
    // must let the touches through although its own area covers them.
    const engine::ScreenPoint betweenButtons(visible.width / 2.0f, visible.height - 44.0f); // on the HP gauge
    const engine::ScreenPoint underTheLevel(41.0f, visible.height - 100.0f);
    tap(betweenButtons);
    tap(underTheLevel);
    EXPECT_EQ(heardBelow, 2);
    // Pressed on a button and slid off it.
    touch(middleOf(header->getLogButton()), betweenButtons);
    // The button claims the touch when it goes down, so sliding off raises no event and does not
    // hand the touch on: heardBelow stays at the 2 of the plain taps.
    touch(middleOf(header->getMapButton()), underTheLevel);
    EXPECT_EQ(logPressed + mapPressed, 0);
    EXPECT_EQ(playedEffects(), 0);
    EXPECT_EQ(heardBelow, 2);
}

TEST_F(InGameHeaderTest, AHeaderThatIsGoneHearsNothing) {
    // Counted while the header is still listening, so that one fewer of each is expected
    // afterwards, however many other listeners there are.
    const size_t floorListeners = manager->FloorChangedEvent.GetSubscriberCount();
    const size_t parameterListeners = manager->ActorParameterChangedEvent.GetSubscriberCount();
    header->removeFromParent();
    header = nullptr;
    stepFrames(1); // freed at the end of the frame
    EXPECT_EQ(manager->FloorChangedEvent.GetSubscriberCount(), floorListeners - 1);
    EXPECT_EQ(manager->ActorParameterChangedEvent.GetSubscriberCount(), parameterListeners - 1);
    // Raises the events the header used to hear. There is nothing left to compare; a subscription
    // that outlived the header would make these calls reach freed labels.
    hero->Damage(3);
    hero->UpdateParameterValue("Level", Actor::eParamOperator::Add, 1.0f);
    manager->NextFloor();
}

} // namespace
