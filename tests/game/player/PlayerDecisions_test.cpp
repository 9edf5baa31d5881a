// The player's decisions asked for directly, as the keys and the gamepad ask for them: the same
// steps, attacks, turns, waits and stairs a touch gives, on the headless floor with the turn loop.
#include "Game/Widget/WModalDialog.h"
#include "game/player/PlayerWorld.h"

using playertest::PlayerWorld;
using Action = PlayerActionControl::eActionType;

namespace {

class PlayerDecisionsTest : public PlayerWorld {
protected:
    const Vec2i& cell() const { return player->GetCurrentIndex(); }
    // Stands the player on the stairs, waiting for a decision, and asks to go down.
    void askOnTheStairs() {
        // The subscription is stored in the fixture because it has to outlive this helper. A
        // second call in one test would count each request twice.
        subscriptions += manager->NextFloorRequestedEvent.Subscribe([this]() { ++nextFloorRequests; });
        teleport(player, kStairs);
        ASSERT_TRUE(playerControl()->DecideTakeStairs());
        // A fatal assertion leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop before they use a missing dialog.
        ASSERT_NE(openDialog(), nullptr);
    }

    int nextFloorRequests = 0;
};

TEST_F(PlayerDecisionsTest, AStepGoesOneCellEachOfTheSixWaysInOneTurn) {
    // From the start at (4, 10) a step straight back or front changes y by 2, while a slanted step
    // changes both x and y by 1.
    const struct {
        eDirection direction;
        Vec2i cell;
    } cases[] = {
        {eDirection::left_back, {3, 11}}, {eDirection::back, {4, 12}}, {eDirection::right_back, {5, 11}},
        {eDirection::left_front, {3, 9}}, {eDirection::front, {4, 8}}, {eDirection::right_front, {5, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        freshWorld();
        playerControl()->DecideStep(c.direction);
        ASSERT_TRUE(stepUntilIdle());
        EXPECT_EQ(cell(), c.cell);
        // The node must stand exactly on the cell's position, which shows that the walk was
        // finished and not cut short.
        EXPECT_EQ(player->getPosition(), positionOf(c.cell));
        EXPECT_EQ(player->GetDirection(), c.direction);
        EXPECT_EQ(turnsEnded, 1);
    }
}

TEST_F(PlayerDecisionsTest, AStepTowardSomeoneAttacksThemInstead) {
    // This is the cell one step right_back of the start, so the same decision that would move the
    // player has to become an attack.
    Actor* enemy = putOnFloor("Dummy", {5, 11});
    playerControl()->DecideStep(eDirection::right_back);
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_EQ(cell(), kStart);
    EXPECT_EQ(player->GetDirection(), eDirection::right_back);
    // The dummy starts with 500 HP; any loss counts, so the test does not depend on the damage
    // rolled.
    EXPECT_LT(enemy->GetParameterValue("HP"), 500.0f);
    EXPECT_EQ(audio().count("playEffect", "Sound/SE/InGame/PlayerAttack.mp3"), 1);
    EXPECT_EQ(turnsEnded, 1);
}

TEST_F(PlayerDecisionsTest, AttackStrikesTheWayThePlayerFacesWhenNoWayIsGiven) {
    Actor* enemy = putOnFloor("Dummy", {4, 8}); // in front: the player starts facing front
    playerControl()->DecideAttack(eDirection::none);
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_LT(enemy->GetParameterValue("HP"), 500.0f);
    EXPECT_EQ(turnsEnded, 1);
}

TEST_F(PlayerDecisionsTest, TurningFacesTheWayAndSpendsNoTurn) {
    playerControl()->DecideTurn(eDirection::left_back);
    // Lets a second pass, so that a turn started by mistake would have time to end and be counted.
    stepSeconds(1.0);
    EXPECT_EQ(player->GetDirection(), eDirection::left_back);
    EXPECT_EQ(cell(), kStart);
    EXPECT_EQ(turnsEnded, 0);
    EXPECT_EQ(playerControl()->getDecidedAction(), Action::None);
}

TEST_F(PlayerDecisionsTest, AWaitLetsExactlyOneTurnPass) {
    playerControl()->DecideWait();
    ASSERT_TRUE(stepUntilIdle());
    // The loop is already idle here; the extra second shows that the wait does not repeat itself.
    stepSeconds(1.0);
    EXPECT_EQ(turnsEnded, 1);
    EXPECT_EQ(cell(), kStart);
}

TEST_F(PlayerDecisionsTest, DecisionsThatMakeNoSenseDoNothingAndLogNothing) {
    // Comparing the line count catches a new log line of any kind, assertions included.
    const size_t linesBefore = log->lines().size();
    playerControl()->DecideStep(eDirection::none);
    EXPECT_FALSE(playerControl()->DecideTakeStairs()) << "not on the stairs";
    playerControl()->DecideWalkTo({9, 9}); // beyond the route window
    stepSeconds(1.0);
    EXPECT_EQ(turnsEnded, 0);
    EXPECT_EQ(cell(), kStart);
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_EQ(log->lines().size(), linesBefore);
}

TEST_F(PlayerDecisionsTest, OnTheStairsTheyAskAndNoLeavesThePlayerToDecideAgain) {
    ASSERT_NO_FATAL_FAILURE(askOnTheStairs());
    tapButton(openDialog()->getNoButton());
    EXPECT_EQ(openDialog(), nullptr);
    stepSeconds(1.0);
    // The refused question must leave the loop waiting for a decision. If it counted as an action,
    // a turn would end within this second.
    EXPECT_EQ(turnsEnded, 0) << "no step was taken, so none is finished";
    EXPECT_EQ(nextFloorRequests, 0);

    playerControl()->DecideStep(eDirection::front); // the loop still waits for the player, and hears it
    ASSERT_TRUE(stepUntilIdle());
    // One step front lowers y by 2, from the stairs at (4, 14) to (4, 12).
    EXPECT_EQ(cell(), Vec2i(4, 12));
    EXPECT_EQ(turnsEnded, 1);
}

TEST_F(PlayerDecisionsTest, OnTheStairsYesRequestsTheNextFloor) {
    ASSERT_NO_FATAL_FAILURE(askOnTheStairs());
    tapButton(openDialog()->getYesButton());
    // The request is raised once, by the answer and not by the question, and the dialog closes
    // with it.
    EXPECT_EQ(nextFloorRequests, 1);
    EXPECT_EQ(openDialog(), nullptr);
}

} // namespace
