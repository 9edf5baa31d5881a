// The player's keys, pressed through the runtime as the keyboard would press them: the six ways and
// the arrows, Shift to turn, the wait, the stairs, a held key repeating at the walking speed, and
// keys that mean nothing here.
#include "Engine/Input/Key.h"

#include "Engine/Runtime/Runtime.h"
#include "Game/Widget/WModalDialog.h"
#include "game/player/PlayerWorld.h"
#include <limits>

using engine::Key;
using playertest::PlayerWorld;
using Action = PlayerActionControl::eActionType;

namespace {

class PlayerKeysTest : public PlayerWorld {
protected:
    const Vec2i& cell() const { return player->GetCurrentIndex(); }
    // Leaves the key down, which is what the tests of held keys need. The frame stepped afterwards
    // lets the game read the press.
    void pressKey(Key key, bool shift = false, bool ctrl = false) {
        engine::KeyPress press;
        press.key = key;
        press.shift = shift;
        press.ctrl = ctrl;
        engine::Runtime::instance().injectKeyPressed(press);
        stepFrames(1);
    }
    void releaseKey(Key key) {
        engine::Runtime::instance().injectKeyReleased(key);
        stepFrames(1);
    }
    // Takes two frames, far less than a step, so the key is up again before the turn loop asks for
    // another decision.
    void hitKey(Key key, bool shift = false) {
        pressKey(key, shift);
        releaseKey(key);
    }
};

TEST_F(PlayerKeysTest, EachDirectionKeyStepsOneCellThatWayInOneTurn) {
    // The letters form two rows, Q W E for the back ways and A S D for the front ways, and the
    // keypad mirrors them. Of the arrows, just Up and Down stand for one of the six ways.
    const struct {
        Key key;
        Vec2i cell;
        eDirection facing;
    } cases[] = {
        {Key::Q, {3, 11}, eDirection::left_back},
        {Key::W, {4, 12}, eDirection::back},
        {Key::E, {5, 11}, eDirection::right_back},
        {Key::A, {3, 9}, eDirection::left_front},
        {Key::S, {4, 8}, eDirection::front},
        {Key::D, {5, 9}, eDirection::right_front},
        {Key::Keypad7, {3, 11}, eDirection::left_back},
        {Key::Keypad8, {4, 12}, eDirection::back},
        {Key::Keypad9, {5, 11}, eDirection::right_back},
        {Key::Keypad1, {3, 9}, eDirection::left_front},
        {Key::Keypad2, {4, 8}, eDirection::front},
        {Key::Keypad3, {5, 9}, eDirection::right_front},
        {Key::Up, {4, 12}, eDirection::back},
        {Key::Down, {4, 8}, eDirection::front},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        freshWorld();
        hitKey(c.key);
        ASSERT_TRUE(stepUntilIdle());
        EXPECT_EQ(cell(), c.cell);
        EXPECT_EQ(player->GetDirection(), c.facing);
        EXPECT_EQ(turnsEnded, 1);
    }
}

TEST_F(PlayerKeysTest, AKeyReachesTheDecisionInTheFrameItIsRead) {
    const uint64_t before = engine::Runtime::instance().getFrameCount();
    pressKey(Key::S);
    EXPECT_EQ(engine::Runtime::instance().getFrameCount(), before + 1);
    EXPECT_EQ(playerControl()->getDecidedAction(), Action::Move);
    // The player's cell changes when the step is decided, while the walk to it is still to come.
    // Tests that read the cell in mid-step rely on this.
    EXPECT_EQ(cell(), Vec2i(4, 8)) << "the cell is taken with the decision";
}

TEST_F(PlayerKeysTest, ADirectionKeyTowardSomeoneAttacksThem) {
    Actor* enemy = putOnFloor("Dummy", {5, 11});
    hitKey(Key::E);
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_EQ(cell(), kStart);
    EXPECT_LT(enemy->GetParameterValue("HP"), 500.0f);
    EXPECT_EQ(turnsEnded, 1);
}

TEST_F(PlayerKeysTest, ShiftWithADirectionTurnsWithoutMovingOrSpendingATurn) {
    // A alone would step to (3, 9); with Shift the facing is the only thing that changes.
    hitKey(Key::A, true);
    stepSeconds(1.0);
    EXPECT_EQ(player->GetDirection(), eDirection::left_front);
    EXPECT_EQ(cell(), kStart);
    EXPECT_EQ(turnsEnded, 0);
}

// Held, a key steps again each time the turn loop asks, so the walk keeps the walking speed
// whatever the system's own repeat rate; it stops at the release, and at the wall.
TEST_F(PlayerKeysTest, AHeldDirectionKeyRepeatsAtTheWalkingSpeedUntilReleased) {
    const double step = manager->GetActionSecond();
    ASSERT_GT(step, 0.0);
    pressKey(Key::S);
    // One and a half step times: the first step to (4, 8) has ended its turn, and the second has
    // already claimed (4, 6).
    stepSeconds(step * 1.5);
    EXPECT_EQ(turnsEnded, 1) << "the second step is under way";
    EXPECT_EQ(cell(), Vec2i(4, 6));
    // Five repeats arrive within one frame. None of them may start or queue a step, since the game
    // does its own repeating.
    for (int repeat = 0; repeat < 5; ++repeat) {
        engine::KeyPress press;
        press.key = Key::S;
        press.repeat = true;
        engine::Runtime::instance().injectKeyPressed(press);
    }
    stepFrames(1);
    EXPECT_EQ(cell(), Vec2i(4, 6)) << "the system's repeats add no steps";
    releaseKey(Key::S);
    // The release does not break off the step under way; it is completed and counts as the second
    // turn.
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_EQ(cell(), Vec2i(4, 6));
    EXPECT_EQ(turnsEnded, 2);

    pressKey(Key::S);
    // Time for six steps, but the wall allows two, to y 4 and y 2. The total of 4 turns shows that
    // pushing against the wall spends none.
    stepSeconds(step * 6.0);
    EXPECT_EQ(cell(), Vec2i(4, 2)) << "the walk ends at the wall below row 1";
    releaseKey(Key::S);
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_EQ(turnsEnded, 4);
}

TEST_F(PlayerKeysTest, SpaceAndKeypadFiveWaitATurnAndHeldKeepWaiting) {
    for (const Key key : {Key::Space, Key::Keypad5}) {
        SCOPED_TRACE(static_cast<int>(key));
        freshWorld();
        hitKey(key);
        ASSERT_TRUE(stepUntilIdle());
        EXPECT_EQ(turnsEnded, 1);
        EXPECT_EQ(cell(), kStart);
    }
    pressKey(Key::Space);
    stepSeconds(manager->GetActionSecond() * 3.5);
    releaseKey(Key::Space);
    ASSERT_TRUE(stepUntilIdle());
    // The last case of the loop left one ended turn, and three and a half action times add at
    // least three. It is a lower bound because the wait under way at the release also ends.
    EXPECT_GE(turnsEnded, 1 + 3);
    EXPECT_EQ(cell(), kStart);
}

TEST_F(PlayerKeysTest, GreaterOrEnterOnTheStairsAsksAndNAnswersNo) {
    // Subscribed once outside the loop and not reset, so the 0 checked later covers the refusals
    // for both keys.
    int nextFloorRequests = 0;
    subscriptions +=
        manager->NextFloorRequestedEvent.Subscribe([&nextFloorRequests]() { ++nextFloorRequests; });
    for (const Key key : {Key::Greater, Key::Enter}) {
        SCOPED_TRACE(static_cast<int>(key));
        // The previous key left the player on the stairs, so the off-stairs check needs this move
        // back.
        teleport(player, kStart);
        hitKey(key);
        EXPECT_EQ(openDialog(), nullptr) << "off the stairs the key means nothing";
        teleport(player, kStairs);
        hitKey(key);
        ASSERT_NE(openDialog(), nullptr);
        // W would walk off the stairs if the key reached the player behind the dialog.
        hitKey(Key::W);
        EXPECT_EQ(cell(), kStairs) << "the question takes every key while it is open";
        hitKey(Key::N);
        EXPECT_EQ(openDialog(), nullptr);
    }
    EXPECT_EQ(nextFloorRequests, 0);
    // The player still stands on the stairs after the last N, so Enter asks again and Y answers
    // this new question.
    hitKey(Key::Enter);
    hitKey(Key::Y);
    EXPECT_EQ(nextFloorRequests, 1);
}

TEST_F(PlayerKeysTest, KeysWithNoMeaningHereDoNothingAndLogNothing) {
    const size_t lines = log->lines().size();
    // Left has no counterpart among the six ways, and Y and N mean something just while a question
    // is open.
    for (const Key key : {Key::F, Key::Z, Key::Left, Key::PageDown, Key::Y, Key::N}) {
        hitKey(key);
    }
    // W by itself is a step, so this shows that Ctrl keeps it from being read as one.
    pressKey(Key::W, false, true); // Ctrl + W
    releaseKey(Key::W);
    stepSeconds(1.0);
    EXPECT_EQ(cell(), kStart);
    EXPECT_EQ(turnsEnded, 0);
    EXPECT_EQ(playerControl()->getDecidedAction(), Action::None);
    EXPECT_EQ(log->lines().size(), lines);
}

// The release of a key held while the player left the scene is heard by nobody; coming back, the
// player does not walk on by itself.
TEST_F(PlayerKeysTest, AKeyHeldWhenThePlayerLeavesTheSceneIsLetGo) {
    pressKey(Key::S);
    // Leaving the parent may give up the last reference to the player; this one keeps it alive
    // until it is added again.
    const engine::Ref<Actor> keep(player);
    player->removeFromParent();
    // The held key is forgotten on leaving the scene, not on the release, which reaches nobody.
    EXPECT_EQ(playerControl()->getHeldKey(), Key::Unknown);
    releaseKey(Key::S);
    layer->addChild(player);
    ASSERT_TRUE(stepUntilIdle()) << "the player waits for the next key";
    // The start is at y 10 and the decided step leads to 8. A key still taken as held would go on
    // to 6.
    EXPECT_GE(cell().y, 8) << "no step beyond the one decided before leaving";
}

} // namespace

namespace {

// The pad's left stick and d-pad walk the same six ways; A waits.
class PlayerPadTest : public PlayerKeysTest {
protected:
    // The stick stays where it was pushed until the next call, so a test has to return it to 0, 0
    // to stop the walk.
    void pushStick(float x, float y) {
        engine::Runtime::instance().injectStickMoved(engine::ScreenPoint(x, y));
        stepFrames(1);
    }
};

TEST_F(PlayerPadTest, TheStickStepsTheWayItPointsAndHeldKeepsWalkingUntilItRests) {
    // A positive y points back, which raises the cell's y. A push mostly sideways still gives a
    // slanted way, since there is no purely sideways step.
    const struct {
        float x, y;
        Vec2i cell;
    } cases[] = {
        {0.9f, 0.35f, {5, 11}},  {0.0f, 1.0f, {4, 12}}, {-0.9f, 0.35f, {3, 11}},
        {-0.9f, -0.35f, {3, 9}}, {0.0f, -1.0f, {4, 8}}, {0.9f, -0.35f, {5, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        freshWorld();
        pushStick(c.x, c.y);
        EXPECT_EQ(cell(), c.cell) << "decided in the frame the stick was read";
        // The stick rests again while the first step is running, so the loop finds no direction
        // when it asks next and one turn is all that passes.
        pushStick(0.0f, 0.0f);
        ASSERT_TRUE(stepUntilIdle());
        EXPECT_EQ(cell(), c.cell);
        EXPECT_EQ(turnsEnded, 1);
    }
    freshWorld();
    pushStick(0.0f, -1.0f);
    // A small wobble keeps the same way and must not count as a new push. The walk goes from y 10
    // to 2 in four turns, although six step times pass.
    pushStick(0.1f, -0.95f); // still down: no new step
    stepSeconds(manager->GetActionSecond() * 6.0);
    EXPECT_EQ(cell(), Vec2i(4, 2)) << "held, it walks down to the wall";
    pushStick(0.0f, 0.0f);
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_EQ(turnsEnded, 4);
    EXPECT_EQ(playerControl()->getPadDirection(), eDirection::none);
}

TEST_F(PlayerPadTest, TheDpadReadsAsAStickAndAWaits) {
    pressKey(Key::PadDown);
    // Down has already decided the first step to (4, 8) in the frame before. Adding right changes
    // just the way of the next step, which leads to (5, 7).
    pressKey(Key::PadRight);
    EXPECT_EQ(playerControl()->getPadDirection(), eDirection::right_front) << "down and right together";
    stepSeconds(manager->GetActionSecond() * 1.5);
    // Both keys are released while the second step is running, so the moment in which down is held
    // alone decides nothing.
    releaseKey(Key::PadRight);
    releaseKey(Key::PadDown);
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_EQ(cell(), Vec2i(5, 7)) << "a step down, then one down-right: no two steps in one turn";
    EXPECT_EQ(turnsEnded, 2);
    hitKey(Key::PadA);
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_EQ(turnsEnded, 3);
    EXPECT_EQ(cell(), Vec2i(5, 7));
}

TEST_F(PlayerPadTest, ANonsenseStickIsClampedAndAPadPulledOutStopsTheWalk) {
    // The x that is not a number has no say in the direction, and -50 is read as a full push down,
    // so the result is plain front.
    pushStick(std::numeric_limits<float>::quiet_NaN(), -50.0f);
    EXPECT_EQ(playerControl()->getPadDirection(), eDirection::front);
    // What the platform reports when the pad is pulled out mid-walk: the stick back at rest.
    pushStick(0.0f, 0.0f);
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_EQ(cell(), Vec2i(4, 8));
    // Looks for any assertion at all, since bad device input should be absorbed without a report.
    EXPECT_EQ(log->count("[ASSERT]"), 0) << "a nonsense stick is no fault of the game";
}

} // namespace
