#include "Game/Widget/WLogWindow.h"

#include "Engine/Scene/Label.h"
#include "Engine/Scene/ScrollView.h"
#include "game/Widget/WindowTestWorld.h"

#include <string>

namespace {

class LogWindowTest : public windowtest::WindowWorld {
protected:
    void TearDown() override {
        keep.reset();
        WindowWorld::TearDown();
    }
    void open() {
        window = WLogWindow::create();
        keep = window;
        manager->AddToViewport(window, 10000);
        stepFrames(1);
    }
    // The fixture's format "1" reads "<Self> hits <Target> for <Damage>".
    void logHit(const std::string& self, int damage, const std::string& target = "Slime") {
        manager->LogMessage("1", {{"<Self>", engine::VariantValue(self)},
                                  {"<Target>", engine::VariantValue(target)},
                                  {"<Damage>", engine::VariantValue(damage)}});
    }
    engine::ScrollView* list() const { return window->getScrollView(); }
    // Index 0 is the newest line. An index past the end throws, and a child that is not a label
    // gives null.
    const engine::Label* line(size_t i) const {
        return dynamic_cast<const engine::Label*>(list()->getContainer()->getChildren().at(i));
    }
    bool isOpen() const { return window->getParent() != nullptr; }

    WLogWindow* window = nullptr;
    engine::Ref<WLogWindow> keep;
};

TEST_F(LogWindowTest, ShowsTheLastHundredLinesNewestFirstAndStopsAtItsEnds) {
    // Damage runs from 0 to 149, so each line can be told apart; the newest hundred are 149 down
    // to 50.
    for (int i = 0; i < 150; ++i) {
        logHit("Player", i);
    }
    open();
    const engine::Node* container = list()->getContainer();
    ASSERT_EQ(container->getChildrenCount(), 100u);
    EXPECT_EQ(container->getContentSize(), engine::Size(434.0f, 2400.0f));
    EXPECT_EQ(line(0)->getString(), "Player hits Slime for 149");
    EXPECT_EQ(line(99)->getString(), "Player hits Slime for 50");
    for (size_t i : {0u, 1u, 99u}) {
        EXPECT_EQ(line(i)->getPosition(), engine::ScreenPoint(0.0f, 2400.0f - 24.0f * static_cast<float>(i)));
        EXPECT_EQ(line(i)->getAnchorPoint(), engine::ScreenPoint(0.0f, 1.0f));
    }

    const engine::ScreenPoint inside = middleOf(list());
    // Ten drags of 500 points ask for 5000, far more than the 2400 - 552 = 1848 there is to
    // scroll, so the offset must stop at the end.
    for (int i = 0; i < 10; ++i) {
        drag(inside - engine::ScreenPoint(0.0f, 250.0f), inside + engine::ScreenPoint(0.0f, 250.0f));
    }
    EXPECT_FLOAT_EQ(list()->getScrollOffset(), 2400.0f - 552.0f);
    stepFrames(30); // no spring back
    EXPECT_FLOAT_EQ(list()->getScrollOffset(), 2400.0f - 552.0f);
    drag(inside + engine::ScreenPoint(0.0f, 250.0f), inside - engine::ScreenPoint(0.0f, 250.0f));
    // The way back starts at once from the end: 1848 - 500 = 1348. Had the surplus of the earlier
    // drags been stored up, the list would not have moved yet.
    EXPECT_FLOAT_EQ(list()->getScrollOffset(), 2400.0f - 552.0f - 500.0f);
    EXPECT_TRUE(isOpen());
}

TEST_F(LogWindowTest, AnEmptyHistoryIsAnEmptyListThatDoesNotScroll) {
    open();
    EXPECT_EQ(list()->getContainer()->getChildrenCount(), 0u);
    // With no lines the inner size equals the view, which leaves nothing to scroll in either
    // direction.
    EXPECT_EQ(list()->getInnerContainerSize(), engine::Size(434.0f, 552.0f));
    const engine::ScreenPoint inside = middleOf(list());
    drag(inside, inside + engine::ScreenPoint(0.0f, 200.0f));
    drag(inside, inside - engine::ScreenPoint(0.0f, 200.0f));
    EXPECT_FLOAT_EQ(list()->getScrollOffset(), 0.0f);
    EXPECT_TRUE(isOpen());
}

TEST_F(LogWindowTest, ALineWiderThanTheListWrapsAndTheNextStartsBelowIt) {
    logHit("Player", 3);
    logHit("氷河のゴーレム氷河のゴーレム", 12, "霜スライム霜スライム霜スライム");
    open();
    ASSERT_EQ(list()->getContainer()->getChildrenCount(), 2u);
    EXPECT_EQ(line(0)->getLineCount(), 2);
    EXPECT_LE(line(0)->getContentSize().width, 434.0f);
    // The long line was logged last and so comes first. It takes two rows, and the next line
    // starts 2 * 24 = 48 below it.
    EXPECT_FLOAT_EQ(line(0)->getPosition().y - line(1)->getPosition().y, 48.0f);
}

TEST_F(LogWindowTest, ATouchOnTheListKeepsItOpenAndOneBesideItCloses) {
    logHit("Player", 1);
    open();
    tap(middleOf(list()));
    EXPECT_TRUE(isOpen());
    tap(middleOf(window) + engine::ScreenPoint(0.0f, 290.0f)); // the panel's edge above the list
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(heardBelow, 0);
}

} // namespace
