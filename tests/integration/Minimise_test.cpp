// The window minimised while a turn plays out and while the floor's fade runs: everything stops where
// it is and goes on from there when the window comes back, as the player left it.
#include "Engine/Runtime/Runtime.h"
#include "Game/GameFunctions.h"
#include "Game/Object/GameManager.h"
#include "Game/Scene/GameApplication.h"
#include "Game/Scene/TitleScene.h"
#include "Game/Widget/WMoveFloorView.h"
#include "integration/RunWorld.h"

namespace {

// Drives the game into something that takes several frames, reads its state, sends it to the
// background and steps the clock there. The same readings must then still hold, so they are taken
// before the event is posted. Only after the foreground event does a test wait for the end and
// check the outcome.
class MinimiseTest : public runtest::RunWorld {
protected:
    // Posting only hands the event over; the one frame stepped here lets it take effect before the
    // caller checks anything.
    void minimise(engine::PlatformEvent::Kind kind) {
        engine::PlatformEvent event;
        event.kind = kind;
        engine::Runtime::instance().postPlatformEvent(event);
        stepFrames(1);
    }
    // Searches direct children only and gives null once the view has left the dungeon. It
    // dereferences dungeon(), so callers check that first.
    WMoveFloorView* floorView() const {
        for (engine::Node* child : dungeon()->getChildren()) {
            if (auto* view = dynamic_cast<WMoveFloorView*>(child)) {
                return view;
            }
        }
        return nullptr;
    }
};

TEST_F(MinimiseTest, ATurnInterruptedByTheBackgroundEndsWhereItWasGoing) {
    enterDungeon();
    clearEnemies();
    const Vec2i start = cell();
    const Vec2i next = freeNeighbour(start);
    const int turn = manager()->GetTurnNumber();
    tapCell(next);
    // Two frames must start the step without finishing it; the ASSERT_NE below ends the test if
    // they did.
    stepFrames(2);
    const engine::ScreenPoint midway = player()->getPosition();
    engine::ScreenPoint target;
    CalcIndexToPosition(target, next);
    ASSERT_NE(midway, target) << "the step is under way";
    minimise(engine::PlatformEvent::Kind::EnterBackground);
    stepSeconds(3.0);
    EXPECT_EQ(player()->getPosition(), midway) << "nothing moves while the window is away";
    EXPECT_EQ(manager()->GetTurnNumber(), turn);
    minimise(engine::PlatformEvent::Kind::EnterForeground);
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_EQ(cell(), next);
    // Exactly one turn more: the interrupted step is neither lost nor counted twice.
    EXPECT_EQ(manager()->GetTurnNumber(), turn + 1);
    EXPECT_EQ(log->count("[ASSERT]"), 0);

    // The player plays on: another step after the interrupted one.
    const Vec2i further = freeNeighbour(next);
    tapCell(further);
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_EQ(cell(), further);
}

TEST_F(MinimiseTest, TheFloorFadeInterruptedByTheBackgroundGoesOnWhereItStopped) {
    engine::Runtime::instance().launch(std::make_unique<GameApplication>());
    ASSERT_NO_FATAL_FAILURE(tapThroughSplashAndTitle());
    ASSERT_TRUE(stepUntil([this]() { return dungeon() != nullptr && floorView() != nullptr; }, 2.0));
    // The reference keeps the view alive after its removal, so getParent() can still be asked at
    // the end.
    const engine::Ref<WMoveFloorView> view = floorView();
    stepFrames(5);
    const uint8_t opacity = view->getOpacity();
    minimise(engine::PlatformEvent::Kind::EnterBackground);
    stepSeconds(20.0);
    EXPECT_EQ(view->getOpacity(), opacity);
    EXPECT_NE(view->getParent(), nullptr) << "the fade waits for the window";
    minimise(engine::PlatformEvent::Kind::EnterForeground);
    ASSERT_TRUE(waitForPlay());
    EXPECT_EQ(view->getParent(), nullptr);
    EXPECT_NE(player(), nullptr);
}

} // namespace
