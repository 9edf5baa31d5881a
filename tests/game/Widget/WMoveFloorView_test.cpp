/*
 * Runs the floor-change view on a frame clock and checks its layout, the moment its event is
 * raised, the walking figure, and its removal at the end. show creates the view, subscribes, adds
 * it to the scene and notes the frame count; stepTo then moves to a time counted from there, where
 * the tests look at opacity, children and the figure. Those times add up from the fades, pauses
 * and walking cycles. The view takes itself off the scene, so keep holds it for the checks that
 * follow.
 */
#include "Game/Widget/WMoveFloorView.h"

#include "Engine/Action/Action.h"
#include "Engine/Assets/SpriteFrame.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/Sprite.h"
#include "Game/GameFunctions.h"
#include "game/Widget/ScreenViewWorld.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// Where the figure stands at each of the ten steps of a cycle, measured from the staircase's
// centre. There are five pictures, so each is used twice in a cycle, at two different places.
const std::vector<engine::ScreenPoint> kWalkOffsets = {{30, 94},  {-11, 109}, {-28, 73}, {-34, 49},
                                                       {-26, 40}, {-26, 41},  {-67, 55}, {-84, 20},
                                                       {-90, -4}, {-82, -12}};

class MoveFloorViewTest : public widgettest::ScreenViewWorld {
protected:
    // A view as the in-game scene shows it: bound, then added.
    WMoveFloorView* show(int floor, bool isFirst) {
        view = WMoveFloorView::create(floor, isFirst);
        keep = view;
        // The time and the backdrop's opacity are noted inside the callback, because by the time a
        // test looks, later frames may have changed them.
        subscriptions += view->MoveFloorEvent.Subscribe([this]() {
            ++raised;
            raisedAfter = elapsed();
            backdropAtEvent = view->getBackdrop()->getOpacity();
        });
        scene->addChild(view);
        // Zero for elapsed, taken once the view is on the scene; the expected times below are
        // counted from here.
        startFrame = engine::Runtime::instance().getFrameCount();
        return view;
    }
    // Counts frames instead of reading a clock, so it is right only while the frames are stepped
    // by kStep, as stepTo does.
    double elapsed() const {
        return static_cast<double>(engine::Runtime::instance().getFrameCount() - startFrame) * kStep;
    }
    // Stops at the frame nearest the wanted time. The half step of slack keeps a rounding error
    // from adding or dropping a frame, and a time already reached steps nothing.
    void stepTo(double seconds) {
        while (elapsed() < seconds - kStep / 2) {
            stepFrames(1, kStep);
        }
    }
    bool shown() const { return view->getParent() == scene; }

    // The walking figure's frame and its offset from the staircase's centre.
    std::pair<std::string, engine::ScreenPoint> figure() const {
        const engine::Sprite* figure = view->getCharactor();
        const engine::Size stairs = view->getStairs()->getContentSize();
        std::string name;
        // Finds the picture's name by comparing the figure's frame with the five in the cache. The
        // name stays empty if none fits, which then fails the comparison in the test.
        for (int i = 1; i <= 5; ++i) {
            const std::string candidate = "MoveFloorChara_" + std::to_string(i) + ".png";
            if (figure->getSpriteFrame() ==
                engine::SpriteFrameCache::instance().getSpriteFrameByName(candidate)) {
                name = candidate;
            }
        }
        return {name, figure->getPosition() - engine::ScreenPoint(stairs.width / 2, stairs.height / 2)};
    }

    WMoveFloorView* view = nullptr;
    engine::Ref<WMoveFloorView> keep; // a view that removed itself is freed at the end of the frame
    int raised = 0;
    // Stays negative until the event is raised, so a missing event cannot pass for one raised at
    // time 0.
    double raisedAfter = -1.0;
    int backdropAtEvent = -1;
    uint64_t startFrame = 0;
};

} // namespace

TEST_F(MoveFloorViewTest, CoversTheScreenWithTheStaircaseAndTheFloorNumberStillHidden) {
    struct Case {
        int floor;
        bool isFirst;
        const char* text;
        uint8_t backdrop;
    };
    // The first view starts on full black, a later one on a clear backdrop that has yet to fade
    // in.
    for (const Case& c : {Case{1, true, "1F", 255}, Case{10, false, "10F", 0}}) {
        SCOPED_TRACE(c.text);
        show(c.floor, c.isFirst);
        const engine::Size visible = GetVisibleSize();
        EXPECT_EQ(view->getLocalZOrder(), 1000);
        EXPECT_EQ(view->getContentSize(), visible);
        EXPECT_EQ(view->getAnchorPoint(), engine::ScreenPoint(0.5f, 0.5f));
        EXPECT_EQ(view->getPosition(), centre());
        const engine::Sprite* backdrop = view->getBackdrop();
        EXPECT_EQ(backdrop->getContentSize(), visible);
        EXPECT_EQ(backdrop->getColor(), engine::Color3B(0, 0, 0));
        EXPECT_EQ(middleOf(backdrop), centre());
        EXPECT_EQ(backdrop->getOpacity(), c.backdrop);

        // The staircase and the label are placed inside the backdrop, so their positions are
        // compared with its middle and not with a point on the screen.
        const engine::ScreenPoint middle(visible.width / 2, visible.height / 2); // in the backdrop
        EXPECT_EQ(view->getStairs()->getParent(), backdrop);
        EXPECT_EQ(view->getStairs()->getPosition(), middle + engine::ScreenPoint(-35, -6));
        EXPECT_EQ(view->getCharactor()->getParent(), view->getStairs());
        EXPECT_EQ(figure(), std::make_pair(std::string("MoveFloorChara_1.png"), kWalkOffsets.front()));
        const engine::Label* label = view->getFloorLabel();
        EXPECT_EQ(label->getParent(), backdrop);
        EXPECT_EQ(label->getString(), c.text);
        EXPECT_EQ(label->getFontSize(), 75.0f);
        EXPECT_EQ(label->getTextColor(), engine::Color3B(117, 197, 81));
        EXPECT_EQ(label->getAnchorPoint(), engine::ScreenPoint(0.0f, 0.5f));
        EXPECT_EQ(label->getPosition(), middle + engine::ScreenPoint(32, 19));
        for (const engine::Node* hidden : {static_cast<const engine::Node*>(view->getStairs()),
                                           static_cast<const engine::Node*>(view->getCharactor()),
                                           static_cast<const engine::Node*>(label)}) {
            EXPECT_EQ(hidden->getOpacity(), 0);
        }
        // No time has passed, so the view is still there and has to be removed by hand before the
        // next case adds its own.
        view->removeFromParent();
    }
}

// 0.5 s to black (not for the first), 0.3 s, three walking cycles of 2 s, 0.3 s, 0.5 s back.
TEST_F(MoveFloorViewTest, RaisesItsEventOnceWhileBlackThenClearsAndRemovesItself) {
    struct Case {
        bool isFirst;
        double eventAt;
        double total;
    };
    // 0.5 + 0.3 + 6 + 0.3 + 0.5 = 7.6 for a later floor. The first one skips the fade to black,
    // which leaves 7.1, and raises its event at 0.05.
    for (const Case& c : {Case{false, 0.5, 7.6}, Case{true, 0.05, 7.1}}) {
        SCOPED_TRACE(c.isFirst ? "first" : "later");
        raised = 0;
        show(2, c.isFirst);
        stepTo(1.0);
        EXPECT_EQ(raised, 1);
        EXPECT_NEAR(raisedAfter, c.eventAt, 1e-9);
        EXPECT_EQ(backdropAtEvent, 255) << "raised on black";
        EXPECT_EQ(view->getStairs()->getOpacity(), 255) << "shown by the time the walk starts";
        EXPECT_EQ(view->getFloorLabel()->getOpacity(), 255);

        // The fade-out is just about to begin, at 7.1 or 6.6: the picture is gone but the backdrop
        // is still fully black. A quarter of a second later it is partly clear.
        stepTo(c.total - 0.5);
        EXPECT_EQ(view->getStairs(), nullptr) << "cleared before the fade-out";
        EXPECT_EQ(view->getFloorLabel(), nullptr);
        EXPECT_EQ(view->getBackdrop()->getChildrenCount(), 0u);
        EXPECT_EQ(view->getBackdrop()->getOpacity(), 255);
        stepTo(c.total - 0.25);
        EXPECT_TRUE(view->getBackdrop()->getOpacity() > 0 && view->getBackdrop()->getOpacity() < 255);
        // One step before the end and one step after it enclose the moment of removal.
        stepTo(c.total - kStep);
        EXPECT_TRUE(shown());
        stepTo(c.total + kStep);
        EXPECT_FALSE(shown());
        EXPECT_EQ(raised, 1);
    }
}

TEST_F(MoveFloorViewTest, TheFigureWalksTheTenStepsOfTheCycleAsOftenAsConfigured) {
    struct Case {
        const char* config;
        int loops;
    };
    // Without a setting the figure walks three cycles, and a negative count falls back to the same
    // three. Only the last case uses such a count, so its message is expected once.
    for (const Case& c : {Case{"config/empty", 3}, Case{"widget/once", 1}, Case{"widget/negative", 3}}) {
        SCOPED_TRACE(c.config);
        // The configuration has to be in force before show creates the view.
        useConfig(c.config);
        show(4, false);
        // The walk starts 0.8 s in; each step shows for 0.2 s: look in the middle of each.
        std::vector<std::pair<std::string, engine::ScreenPoint>> walked;
        for (int step = 0; step < 10 * c.loops; ++step) {
            stepTo(0.9 + 0.2 * step);
            walked.push_back(figure());
        }
        std::vector<std::pair<std::string, engine::ScreenPoint>> expected;
        for (int step = 0; step < 10 * c.loops; ++step) {
            // For example, step 7 shows picture 7 % 5 + 1 = 3 at offset 7, (-84, 20); step 10
            // begins the cycle again with picture 1 at (30, 94).
            expected.push_back(
                {"MoveFloorChara_" + std::to_string(step % 5 + 1) + ".png", kWalkOffsets[step % 10]});
        }
        EXPECT_EQ(walked, expected);
        // 1.6 is the two fades and two pauses, 0.5 + 0.3 + 0.3 + 0.5, so one cycle ends at 3.6 and
        // three end at 7.6.
        const double total = 1.6 + 2.0 * c.loops;
        stepTo(total - kStep);
        EXPECT_TRUE(shown());
        stepTo(total + kStep);
        EXPECT_FALSE(shown());
    }
    EXPECT_EQ(log->count("WMoveFloorView: Widget/MoveFloorAnimationLoopCount -2 is below 0; walking 3 times"),
              1);
}

TEST_F(MoveFloorViewTest, OneWalkingCycleIsTenStepsOfTheGivenLength) {
    show(3, true);
    // The argument is the length of one step, not of the cycle: ten steps of 0.1 make 1 second.
    const engine::Ref<engine::FiniteTimeAction> cycle = view->createCharactorAnimation(0.1f);
    ASSERT_TRUE(cycle);
    EXPECT_NEAR(cycle->getDuration(), 1.0f, 1e-5f);
}

TEST_F(MoveFloorViewTest, EveryTouchIsSwallowedForAsLongAsTheViewExists) {
    show(5, false);
    // One time from each stage: the fade to black, the pause after it, the walk, the second pause
    // and the fade-out.
    for (double at : {0.1, 0.6, 2.0, 7.0, 7.5}) {
        stepTo(at);
        ASSERT_TRUE(shown());
        tap(centre());
        tap(engine::ScreenPoint(5, 5));
    }
    EXPECT_EQ(heardBelow, 0);
    // Just past the end at 7.6, so the view has removed itself and the same tap must now reach the
    // listener below.
    stepTo(7.7);
    ASSERT_FALSE(shown());
    tap(centre());
    EXPECT_EQ(heardBelow, 1) << "the floor hears touches again";
}
