/*
 * Checks the footer's layout, its two buttons and what happens to touches that miss them. Each
 * test starts with a hero on the map and a footer in the scene, whose button events only raise
 * counters; a test then taps or slides and compares those counters with the sounds played and the
 * touches heard below. Whether the foot button is enabled depends on the map, so tests steer it by
 * dropping or removing items and moving the hero.
 */
#include "Game/Widget/WInGameFooter.h"

#include "Engine/Runtime/Runtime.h"
#include "Game/Object/Map.h"
#include "Game/Widget/MessageLogView.h"
#include "game/Widget/WidgetWorld.h"

namespace {

using widgettest::pointNear;

class InGameFooterTest : public widgettest::WidgetWorld {
protected:
    void SetUp() override {
        WidgetWorld::SetUp();
        hero = placeHero();
        ASSERT_NE(hero, nullptr);
        createFooter();
    }
    // Kept apart from SetUp because the layout test builds a new footer for each screen size. The
    // counters are not reset here, so they add up over the footers of one test.
    void createFooter() {
        footer = WInGameFooter::create();
        ASSERT_NE(footer, nullptr);
        scene->addChild(footer, 4);
        subscriptions += footer->FootButtonEvent.Subscribe([this]() { ++footPressed; });
        subscriptions += footer->ShortcutButtonEvent.Subscribe([this]() { ++shortcutPressed; });
    }
    tUUID dropItemOn(const Vec2i& cell) {
        return manager->GetMapInstance()->createNewItem(cell, "1001", 1, 0);
    }
    void moveHeroTo(const Vec2i& cell) {
        // The position has to be in place before the index is updated, or the hero would still
        // count as standing on the former cell.
        hero->setPosition(positionOf(cell));
        hero->UpdateCurrentIndex(engine::ScreenPoint());
    }

    Actor* hero = nullptr;
    WInGameFooter* footer = nullptr;
    int footPressed = 0;
    int shortcutPressed = 0;
};

TEST_F(InGameFooterTest, IsLaidOutAgainstTheVisibleArea) {
    for (const engine::Size& screen : {kDesignScreen, kTallPhone, kTablet}) {
        useScreen(screen);
        const engine::Size visible = engine::Runtime::instance().getVisibleSize();
        SCOPED_TRACE(std::to_string(visible.width) + " x " + std::to_string(visible.height));
        // The old footer was laid out for the previous screen, so a new one is made once the new
        // size is set.
        footer->removeFromParent();
        createFooter();
        const float w = visible.width;

        EXPECT_EQ(footer->getContentSize(), engine::Size(w, 128.0f));
        EXPECT_TRUE(pointNear(worldPointOf(footer, 0.5f, 0.0f), {w / 2.0f, 0.0f}));
        // Button centres keep a fixed distance from the sides: on a visible width of 640 they lie
        // at x = 558 and x = 82.
        EXPECT_TRUE(pointNear(middleOf(footer->getFootButton()), {w - 82.0f, 58.0f}));
        EXPECT_TRUE(pointNear(middleOf(footer->getShortcutButton()), {82.0f, 58.0f}));
        EXPECT_EQ(footer->getFootButton()->getContentSize(), engine::Size(99.0f, 99.0f));
        const MessageLogView* log = footer->getMessageLogView();
        EXPECT_EQ(log->getContentSize(), engine::Size(350.0f, 84.0f));
        EXPECT_TRUE(pointNear(worldPointOf(log, 0.5f, 0.0f), {w / 2.0f, 0.0f}));
    }
}

TEST_F(InGameFooterTest, TheFootButtonAnswersOnlyOverAnItem) {
    const Vec2i nextCell{5, 7};
    const tUUID item = dropItemOn(nextCell);
    EXPECT_FALSE(footer->isFootButtonEnabled());
    tap(middleOf(footer->getFootButton()));
    EXPECT_EQ(footPressed, 0) << "the item lies on the next cell";
    EXPECT_EQ(playedEffects(), 0);

    // Only the hero moves here; the same item now lies under him, and the button is enabled
    // without the footer being told.
    moveHeroTo(nextCell);
    EXPECT_TRUE(footer->isFootButtonEnabled());
    tap(middleOf(footer->getFootButton()));
    EXPECT_EQ(footPressed, 1);
    EXPECT_EQ(pressOK(), 1);
    EXPECT_EQ(playedEffects(), 1);

    // The hero stays put while the item goes, which shows that the button follows the map's items
    // and not just his moves. The counters must keep their earlier values of 1.
    manager->GetMapInstance()->RemoveItem(item);
    EXPECT_FALSE(footer->isFootButtonEnabled());
    tap(middleOf(footer->getFootButton()));
    EXPECT_EQ(footPressed, 1);
    EXPECT_EQ(playedEffects(), 1);
    EXPECT_EQ(shortcutPressed, 0);
    EXPECT_EQ(heardBelow, 0) << "a disabled foot button still keeps the touch from the floor";
}

TEST_F(InGameFooterTest, TheShortcutButtonNeverPlaysASound) {
    tap(middleOf(footer->getShortcutButton()));
    // The second tap is made with an item under the hero, the state in which the foot button would
    // sound.
    dropItemOn(kHeroCell);
    tap(middleOf(footer->getShortcutButton()));
    EXPECT_EQ(shortcutPressed, 2);
    EXPECT_EQ(footPressed, 0);
    EXPECT_EQ(playedEffects(), 0);
    EXPECT_EQ(heardBelow, 0);
}

TEST_F(InGameFooterTest, TouchesOffTheButtonsDoNothingAndPassBelow) {
    // With an item under the hero the foot button is enabled, so a slide that wrongly counted as a
    // press would show in footPressed.
    dropItemOn(kHeroCell);
    const float w = engine::Runtime::instance().getVisibleSize().width;
    const engine::ScreenPoint onTheLog(w / 2.0f, 40.0f);
    tap(onTheLog);
    EXPECT_EQ(heardBelow, 1);
    // The touch starts on a button and ends off it. The button has claimed it from the start, so
    // nothing is raised and heardBelow stays at the 1 from the plain tap.
    touch(middleOf(footer->getFootButton()), onTheLog);
    touch(middleOf(footer->getShortcutButton()), onTheLog);
    EXPECT_EQ(footPressed + shortcutPressed, 0);
    EXPECT_EQ(playedEffects(), 0);
    EXPECT_EQ(heardBelow, 1);
}

} // namespace
