// The player through real touches on the headless in-game floor: taps, holds, drags and the stairs
// question, with the turn loop and the scripted enemies running as in the game.
#include "Engine/Runtime/Runtime.h"
#include "Engine/Runtime/Scheduler.h"
#include "Game/Object/Map.h"
#include "Game/Widget/WModalDialog.h"
#include "game/player/PlayerWorld.h"

#include <algorithm>

using actortest::attackToward;
using playertest::PlayerWorld;
using Action = PlayerActionControl::eActionType;

namespace {

class PlayerTouchTest : public PlayerWorld {
protected:
    engine::ScreenPoint centre() const { return screenPointOf(player->GetCurrentIndex()); }
    bool logged(const std::string& line) const {
        const std::vector<std::string> lines = logLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    const Vec2i& cell() const { return player->GetCurrentIndex(); }
};

const Vec2i kThreeDown(4, 4); // (4, 8), (4, 6), (4, 4)

} // namespace

TEST_F(PlayerTouchTest, TapWalksTheRouteOneStepPerTurnUnderTheTargetPointer) {
    tap(kThreeDown);
    engine::Sprite* pointer = playerControl()->getMoveTargetPointer();
    ASSERT_NE(pointer, nullptr);
    EXPECT_TRUE(pointer->isVisible());
    EXPECT_EQ(pointer->getPosition(), positionOf(kThreeDown) + engine::ScreenPoint(0.0f, 8.0f));
    EXPECT_EQ(pointer->getLocalZOrder(), Map::CalcZOrder(kThreeDown.y) + 4);
    EXPECT_EQ(cell(), Vec2i(4, 8)) << "the first step is taken at once";

    ASSERT_TRUE(stepUntilIdle());
    EXPECT_EQ(cell(), kThreeDown);
    EXPECT_EQ(player->getPosition(), positionOf(kThreeDown));
    EXPECT_EQ(turnsEnded, 3);
    EXPECT_FALSE(pointer->isVisible());
    EXPECT_EQ(playerControl()->getMoveTarget(), kThreeDown);
    EXPECT_EQ(centre(), engine::ScreenPoint(320.0f, 480.0f)) << "the camera keeps the player centred";
}

TEST_F(PlayerTouchTest, RouteStopsWhenAnEnemyTakesItsNextCell) {
    Actor* enemy = putOnFloor("Dummy", {8, 4});
    const TSubscription turnEndSubscription = manager->TurnEndedEvent.Subscribe([this, enemy](int turn) {
        if (turn == 1) {
            teleport(enemy, {4, 6}); // the route's next step
        }
    });
    tap(kThreeDown);
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_EQ(cell(), Vec2i(4, 8));
    EXPECT_EQ(turnsEnded, 1);
    EXPECT_TRUE(playerControl()->getRoute().empty());
    EXPECT_FALSE(playerControl()->getMoveTargetPointer()->isVisible());

    tap({3, 7}); // the game waits for the next touch, and hears it
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_EQ(cell(), Vec2i(3, 7));
}

TEST_F(PlayerTouchTest, TapOnAnAdjacentEnemyTurnsTowardItAndAttacks) {
    Actor* enemy = putOnFloor("Dummy", {5, 11});
    tap({5, 11});
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_EQ(player->GetDirection(), eDirection::right_back);
    EXPECT_EQ(cell(), kStart);
    EXPECT_LT(enemy->GetParameterValue("HP"), 500.0f);
    EXPECT_EQ(audio().count("playEffect", "Sound/SE/InGame/PlayerAttack.mp3"), 1);
    EXPECT_EQ(turnsEnded, 1);
}

TEST_F(PlayerTouchTest, QuickTapOnTheOwnCellAttacksForward) {
    Actor* enemy = putOnFloor("Dummy", {4, 8}); // in front: the player starts facing front
    press(centre());
    stepSeconds(0.5);
    release(centre());
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_LT(enemy->GetParameterValue("HP"), 500.0f);
    EXPECT_EQ(player->GetDirection(), eDirection::front);
    EXPECT_EQ(turnsEnded, 1);
}

// Lifting the finger and the system taking it away both end the held wait.
TEST_F(PlayerTouchTest, HoldingTheOwnCellWaitsTurnAfterTurnUntilTheFingerGoes) {
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "released");
        const int before = turnsEnded;
        press(centre());
        stepSeconds(0.9);
        EXPECT_EQ(turnsEnded, before) << "no wait before a full second";
        stepSeconds(1.5);
        EXPECT_GE(turnsEnded, before + 3);
        EXPECT_EQ(cell(), kStart);
        if (cancelled) {
            engine::Runtime::instance().injectTouchCancelled(centre());
            stepFrames(1);
        } else {
            release(centre());
        }
        ASSERT_TRUE(stepUntilIdle());
        const int afterRelease = turnsEnded;
        stepSeconds(1.0);
        EXPECT_EQ(turnsEnded, afterRelease);
        EXPECT_FALSE(playerControl()->isTouchHeld());
    }
}

TEST_F(PlayerTouchTest, DragFromTheOwnCellTurnsOnceAndSpendsNoTurn) {
    press(centre());
    moveFinger(screenPointOf({3, 11}));
    EXPECT_EQ(player->GetDirection(), eDirection::left_back);
    moveFinger(screenPointOf({5, 11}));
    release(screenPointOf({5, 11}));
    stepSeconds(1.5);
    EXPECT_EQ(player->GetDirection(), eDirection::left_back) << "only the first cell change turns";
    EXPECT_EQ(turnsEnded, 0);
    EXPECT_EQ(cell(), kStart);
    EXPECT_EQ(playerControl()->getDecidedAction(), Action::None);
}

// A press of half a second or more on a neighbouring cell steps onto what lies there; a quicker tap
// picks it up.
TEST_F(PlayerTouchTest, PressLengthOnAnAdjacentItemDecidesThePickUp) {
    struct Case {
        double pressSeconds;
        bool pickedUp;
    };
    for (const Case& c : {Case{0.0, true}, Case{0.3, true}, Case{0.5, false}, Case{1.2, false}}) {
        SCOPED_TRACE(c.pressSeconds);
        teleport(player, kStart);
        const Vec2i itemCell(4, 12);
        const tUUID stone = manager->GetMapInstance()->createNewItem(itemCell, "Stone", 1, 0);
        tap(itemCell, c.pressSeconds);
        ASSERT_TRUE(stepUntilIdle());
        EXPECT_EQ(cell(), itemCell);
        tMapItemData lying;
        EXPECT_EQ(manager->GetMapInstance()->GetItem(lying, itemCell), !c.pickedUp);
        EXPECT_EQ(player->hasItem(stone), c.pickedUp);
        EXPECT_EQ(logLines().back(), c.pickedUp ? "Stone picked up" : "stepped onto Stone");
        if (!c.pickedUp) {
            manager->GetMapInstance()->RemoveItem(stone);
        }
    }
}

TEST_F(PlayerTouchTest, StairsAskAndNoLetsTheRouteGoOnNextTurn) {
    int nextFloorRequests = 0;
    const TSubscription nextFloorSubscription =
        manager->NextFloorRequestedEvent.Subscribe([&nextFloorRequests]() { ++nextFloorRequests; });
    const Vec2i beyond(4, 16); // straight over the stairs
    tap(beyond);
    ASSERT_TRUE(stepUntil([this]() { return openDialog() != nullptr; }));
    EXPECT_EQ(cell(), kStairs);
    stepSeconds(2.0);
    EXPECT_EQ(turnsEnded, 1) << "the step onto the stairs stays unfinished while the question is open";
    EXPECT_EQ(openDialog()->getPosition(), engine::ScreenPoint(320.0f, 480.0f));

    tapButton(openDialog()->getNoButton());
    EXPECT_EQ(openDialog(), nullptr);
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_EQ(cell(), beyond);
    EXPECT_EQ(turnsEnded, 3);
    EXPECT_EQ(nextFloorRequests, 0);
    EXPECT_EQ(audio().count("playEffect", "Sound/SE/InGame/PressOK.mp3"), 1);
}

TEST_F(PlayerTouchTest, StairsAskAndYesRequestsTheNextFloor) {
    int nextFloorRequests = 0;
    const TSubscription nextFloorSubscription =
        manager->NextFloorRequestedEvent.Subscribe([&nextFloorRequests]() { ++nextFloorRequests; });
    tap(kStairs);
    ASSERT_TRUE(stepUntil([this]() { return openDialog() != nullptr; }));
    press(centre()); // the dialog swallows touches meant for the floor
    release(centre());
    EXPECT_NE(openDialog(), nullptr);
    EXPECT_EQ(playerControl()->getDecidedAction(), Action::Move) << "the tap never reached the player";
    tapButton(openDialog()->getYesButton());
    EXPECT_EQ(nextFloorRequests, 1);
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_FALSE(player->IsActionFinished()) << "the floor change finishes the step";
    EXPECT_EQ(turnsEnded, 1);
}

TEST_F(PlayerTouchTest, KillAcrossTwoLevelThresholdsGainsOneLevel) {
    putOnFloor("Weakling", {4, 12}); // worth 30: from level 1 past 5 and 23 to level 3's row
    tap({4, 12});
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_TRUE(logged("Hero gains 30 EXP"));
    EXPECT_TRUE(logged("Hero reaches level 3"));
    EXPECT_EQ(parameter("Level"), 2);
    EXPECT_EQ(parameter("EXP"), 30);
    EXPECT_EQ(parameter("Attack"), 4 + (6 - 4));
    EXPECT_GE(parameter("MaxHP"), 23);
    EXPECT_LE(parameter("MaxHP"), 25);
    EXPECT_EQ(parameter("HP"), parameter("MaxHP"));
}

// Touches that decide nothing: no turn passes and the player stays.
TEST_F(PlayerTouchTest, TouchesThatDecideNothing) {
    struct Case {
        const char* what;
        engine::ScreenPoint began;
        engine::ScreenPoint ended;
    };
    const Case cases[] = {
        {"begins outside the claim circle and ends on a neighbour", engine::ScreenPoint(320.0f, 40.0f),
         screenPointOf({4, 12})},
        {"taps a wall", screenPointOf(kPillar), screenPointOf(kPillar)},
        {"taps a cell out of the route window", screenPointOf({9, 11}), screenPointOf({9, 11})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        press(c.began);
        release(c.ended);
        stepSeconds(1.0);
        EXPECT_EQ(turnsEnded, 0);
        EXPECT_EQ(cell(), kStart);
        EXPECT_TRUE(playerControl()->getRoute().empty());
        EXPECT_FALSE(playerControl()->getMoveTargetPointer()->isVisible());
    }
}

// A tap on the player's new cell early in a step decides an attack that the running turn drops;
// the route is given up there and the player must not walk back to the cell it left.
TEST_F(PlayerTouchTest, TapDuringAStepStopsTheRouteWhereThePlayerArrives) {
    tap(kThreeDown);
    stepFrames(1);
    const Vec2i arriving = cell();
    ASSERT_EQ(arriving, Vec2i(4, 8));
    tap(arriving);
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_EQ(cell(), arriving);
    EXPECT_EQ(player->getPosition(), positionOf(arriving));
    EXPECT_EQ(turnsEnded, 1);
}

// A new floor puts the player on its start cell; the cell the player last walked to must not be
// taken for the target of a route still being walked.
TEST_F(PlayerTouchTest, TapOnTheLastTargetAfterTheFloorChangedStillWalks) {
    const Vec2i lastTarget(4, 8);
    tap(lastTarget);
    ASSERT_TRUE(stepUntilIdle());
    player->ClearAction(); // as the floor change does
    teleport(player, kStart);
    tap(lastTarget);
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_EQ(cell(), lastTarget);
    EXPECT_EQ(turnsEnded, 2);
}

// The finger was down on the player when the actor left the scene: the hold goes with it, and no
// wait starts when the actor comes back.
TEST_F(PlayerTouchTest, LeavingTheSceneDropsAHoldInProgress) {
    press(centre());
    engine::Ref<Actor> keep(player);
    player->removeFromParent();
    stepSeconds(2.0);
    layer->addChild(player);
    stepSeconds(2.0);
    EXPECT_EQ(turnsEnded, 0);
    EXPECT_FALSE(playerControl()->isTouchHeld());
    EXPECT_EQ(playerControl()->getDecidedAction(), Action::None);

    tap({4, 8});
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_EQ(cell(), Vec2i(4, 8)) << "touches reach the player again";
}

TEST_F(PlayerTouchTest, HoldTimerOfAReplacedSceneNeverFiresIntoTheDestroyedControl) {
    press(centre());
    const void* control = playerControl();
    engine::Scheduler& scheduler = engine::Runtime::instance().getScheduler();
    ASSERT_TRUE(scheduler.isScheduled(control, "action_wait"));
    engine::Runtime::instance().replaceScene(engine::Scene::create());
    manager = nullptr;
    player = nullptr;
    stepFrames(2); // the old tree leaves and is freed
    EXPECT_FALSE(scheduler.isScheduled(control, "action_wait"));
    stepSeconds(2.0); // a timer left behind would call into freed memory here (ASan)
}

// The game manager outlives the player who died: what it still raises must reach nothing.
TEST_F(PlayerTouchTest, CommandsAfterThePlayersDeathReachNothing) {
    Actor* enemy = putOnFloor("Dummy", {4, 8});
    control(enemy)->fallback = attackToward(eDirection::back);
    player->UpdateParameterValue("HP", Actor::eParamOperator::Subtract, 19.0f);
    const tUUID stone = manager->CreateItem("Stone", 1, 0);
    player->AddItem(stone);
    tap(kStart);
    ASSERT_TRUE(stepUntil([this]() { return manager->GetActor(0) == nullptr; }));
    player = nullptr;
    stepFrames(2); // the player is freed at the end of the frame
    manager->ExecItemCommandRequestedEvent(0, stone, "PUT");
    stepSeconds(1.0);
    tMapItemData lying;
    EXPECT_FALSE(manager->GetMapInstance()->GetItem(lying, kStart));
}
