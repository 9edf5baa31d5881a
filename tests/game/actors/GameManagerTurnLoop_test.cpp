/*
 * Plays whole turns through the game manager with scripted controls and checks in which order
 * actions start and end. The hero takes index 0 in SetUp and enemies follow from 1 in the order
 * they are added, so the journal entry "exec 2 move" belongs to the second enemy. A test sets up
 * enemies, hands the hero's control a decision with answer(), steps frames until enough turns have
 * ended, then compares the frames of journal entries. The control's requests and executions
 * counters show who was asked and who acted.
 */
#include "Game/Object/GameManager.h"

#include "Game/Object/Actor.h"
#include "game/actors/ActorWorld.h"

using actortest::ActorWorld;
using actortest::attackToward;
using actortest::finishAtOnce;
using actortest::moveBy;
using actortest::waitForInput;
using actortest::waitTurn;
using Op = Actor::eParamOperator;

namespace {

// In this grid (4, 12) lies directly behind the hero, two rows on, while (3, 11) and (5, 11) touch
// it diagonally. An enemy at (5, 11) therefore hits the hero with left_front, and one at (3, 11)
// uses right_front.
const Vec2i kHeroCell(4, 10);

// The player waits for the test's decision, as it would for a touch; enemies answer at once.
class TurnLoopTest : public ActorWorld {
protected:
    void SetUp() override {
        ActorWorld::SetUp();
        hero = place("Hero", kHeroCell);
        control(hero)->fallback = waitForInput();
        // MaxHP has to rise first, because a write to HP is capped at the maximum in force at that
        // moment.
        hero->UpdateParameterValue("MaxHP", Op::Add, 200);
        hero->UpdateParameterValue("HP", Op::Add, 200);
    }

    // The decision becomes the control's fallback, so the enemy gives it again at each request,
    // turn after turn.
    Actor* enemy(const std::string& id, const Vec2i& cell,
                 const actortest::ScriptedControl::Decision& decision) {
        Actor* actor = place(id, cell);
        control(actor)->fallback = decision;
        return actor;
    }
    // An entry that has not been journalled gives -1, which tests use to show that an action has
    // not started yet.
    long long at(const std::string& entry) const { return journal.frameOf(entry); }
    // The number is the total of turns ended since the test began, not a count of further turns: a
    // second wait passes 2.
    bool turnEnded(int turns) {
        return stepUntil([this, turns]() { return turnsEnded >= turns; });
    }

    // A plain pointer that does not keep the hero alive; a test in which the hero dies holds its
    // own Ref.
    Actor* hero = nullptr;
};

} // namespace

// Covers the three phases of a turn: the hero's attack alone, then waits and moves side by side,
// then the attacks of enemies 4 and 5 in index order, each after the one before.
TEST_F(TurnLoopTest, ExclusivePlayerAttackRunsAloneThenMovesTogetherThenAttacksOneByOne) {
    Actor* target = enemy("Grunt", {4, 12}, waitTurn());
    target->SetActionTime(1.0f); // its hit blink outlasts the player's lunge
    enemy("Grunt", {8, 8}, moveBy(82.0f, 31.0f));
    enemy("Grunt", {10, 10}, moveBy(-82.0f, 31.0f));
    enemy("Grunt", {5, 11}, attackToward(eDirection::left_front));
    enemy("Grunt", {3, 11}, attackToward(eDirection::right_front));

    control(hero)->answer(attackToward(eDirection::back));
    ASSERT_TRUE(turnEnded(1));

    const long long attack = at("exec 0 attack");
    // Guards the comparisons below, since a missing entry would count as frame -1.
    ASSERT_GE(attack, 0);
    EXPECT_EQ(at("exec 1 wait"), at("exec 2 move"));
    EXPECT_EQ(at("exec 2 move"), at("exec 3 move"));
    EXPECT_GE(at("exec 2 move") - attack, 20) << "after the target's one-second hit blink";
    // Equality is allowed because the next phase may start in the very frame in which the last
    // move is done.
    EXPECT_GE(at("exec 4 attack"), at("done 2"));
    EXPECT_GE(at("exec 4 attack"), at("done 3"));
    EXPECT_GT(at("exec 4 attack"), at("exec 3 move"));
    EXPECT_GE(at("exec 5 attack"), at("done 4"));
    EXPECT_GT(at("exec 5 attack"), at("exec 4 attack"));
    EXPECT_GE(at("turn 1"), at("done 5"));
    // The decision given at the start was not preceded by a request, so this 1 is the request made
    // after the turn ended.
    EXPECT_EQ(control(hero)->requests, 1) << "asked at the next turn";
}

TEST_F(TurnLoopTest, PlayerStepRunsWithTheEnemiesSteps) {
    enemy("Grunt", {8, 8}, moveBy(82.0f, 31.0f));
    enemy("Grunt", {10, 10}, moveBy(0.0f, 62.0f));
    enemy("Grunt", {5, 11}, attackToward(eDirection::left_front));
    control(hero)->answer(moveBy(0.0f, -62.0f));
    // Read before a single frame is stepped: answer() itself starts the hero's step and the
    // enemies' moves.
    const long long step = at("exec 0 move");
    EXPECT_EQ(at("exec 1 move"), step);
    EXPECT_EQ(at("exec 2 move"), step);
    EXPECT_EQ(at("exec 3 attack"), -1) << "the attack waits for the steps";
    ASSERT_TRUE(turnEnded(1));
    EXPECT_GE(at("exec 3 attack"), at("done 0"));
}

// Energy decides how often an actor acts in a turn. The bat's 20 pays for two actions, so it is
// asked again within the turn, while the grunt and the hero can pay for one.
TEST_F(TurnLoopTest, FastEnemyActsTwicePerTurn) {
    Actor* bat = enemy("Bat", {8, 8}, waitTurn());
    Actor* grunt = enemy("Grunt", {10, 10}, waitTurn());
    control(hero)->answer(waitTurn());
    ASSERT_TRUE(turnEnded(1));
    EXPECT_EQ(control(bat)->requests, 2);
    EXPECT_EQ(control(bat)->executions, 2);
    EXPECT_EQ(control(grunt)->executions, 1);
    EXPECT_EQ(control(hero)->executions, 1);
    EXPECT_EQ(journal.count("exec 1 wait"), 2);
    EXPECT_EQ(turnsEnded, 1);
    EXPECT_EQ(bat->getActionEnergy(), 20) << "refilled for the next turn";
}

// The effect arrives after the first turn's energy was handed out, so turn 1 still gives the hero
// one action. The refill to 20 then buys two in turn 2. The grunt acts beside the first of them
// and has nothing left for the second, which is why its count stays at 2.
TEST_F(TurnLoopTest, SpedUpPlayerIsAskedAgainBeforeTheTurnEnds) {
    Actor* grunt = enemy("Grunt", {10, 10}, waitTurn());
    hero->AddStatusEffect(eStatusEffect::SpeedUp, 5);
    control(hero)->answer(waitTurn());
    ASSERT_TRUE(turnEnded(1));
    ASSERT_EQ(control(hero)->requests, 1);
    EXPECT_EQ(hero->getActionEnergy(), 20);
    control(hero)->answer(waitTurn());
    ASSERT_TRUE(stepUntil([this]() { return control(hero)->requests == 2; }));
    EXPECT_EQ(turnsEnded, 1) << "the second action is in the same turn";
    EXPECT_EQ(control(grunt)->executions, 2);
    control(hero)->answer(waitTurn());
    ASSERT_TRUE(turnEnded(2));
    EXPECT_EQ(control(hero)->executions, 3);
    EXPECT_EQ(control(grunt)->executions, 2);
}

// The hero spends the energy it already had in turn 1, and the slowed refill is too small for an
// action in turn 2. The loop plays that turn for the grunt alone and asks the hero in turn 3.
TEST_F(TurnLoopTest, SlowedPlayerActsEverySecondTurnWhileEnemiesGoOn) {
    Actor* grunt = enemy("Grunt", {10, 10}, waitTurn());
    hero->AddStatusEffect(eStatusEffect::SpeedDown, 9);
    control(hero)->answer(waitTurn());
    ASSERT_TRUE(stepUntil([this]() { return control(hero)->requests == 1; }));
    EXPECT_EQ(turnsEnded, 2) << "the second turn passed without input";
    EXPECT_EQ(control(grunt)->executions, 2);
    EXPECT_EQ(control(hero)->executions, 1);
}

// With no enemy there is no action in turn 2 whose end could drive the loop on, so the loop has to
// close such a turn by itself, in the same frame as turn 1.
TEST_F(TurnLoopTest, SlowedPlayerAloneIsStillAskedAgain) {
    hero->AddStatusEffect(eStatusEffect::SpeedDown, 9);
    control(hero)->answer(waitTurn());
    ASSERT_TRUE(stepUntil([this]() { return control(hero)->requests == 1; }));
    EXPECT_EQ(turnsEnded, 2) << "a turn in which nobody could act ended at once";
    EXPECT_EQ(at("turn 1"), at("turn 2"));
    control(hero)->answer(waitTurn());
    EXPECT_TRUE(stepUntil([this]() { return control(hero)->requests == 2; }));
    EXPECT_EQ(control(hero)->executions, 2);
}

TEST_F(TurnLoopTest, KilledEnemyKeepsItsSlotUntilTheTurnEndAndIsNotAskedAgain) {
    Actor* victim = enemy("Grunt", {4, 12}, moveBy(0.0f, 62.0f));
    Actor* other = enemy("Grunt", {10, 10}, waitTurn());
    // Weakens the victim enough for the hero's one blow to kill it.
    victim->Damage(29);
    // Keeps the victim alive after the manager drops it, so that it can still be examined below.
    const engine::Ref<Actor> keep(victim);
    bool listedAtTurnEnd = false;
    // The handler runs while the turn is ending and records whether the dead actor can still be
    // found, both by index and by cell.
    const TSubscription turnEndSubscription =
        manager->TurnEndedEvent.Subscribe([this, victim, &listedAtTurnEnd](int) {
            listedAtTurnEnd = manager->GetActor(1) == victim && manager->GetActor(Vec2i(4, 12)) == victim;
        });

    control(hero)->answer(attackToward(eDirection::back));
    EXPECT_TRUE(victim->IsDead());
    // Enemy decisions are collected before the hero's blow is carried out; the dead enemy's
    // decision is then dropped, hence one request and no execution.
    EXPECT_EQ(control(victim)->requests, 1) << "it had decided before the blow";
    EXPECT_EQ(manager->GetActor(Vec2i(4, 12)), victim);
    ASSERT_TRUE(turnEnded(1));
    EXPECT_TRUE(listedAtTurnEnd);
    EXPECT_EQ(control(victim)->executions, 0);
    EXPECT_EQ(manager->GetActor(1), nullptr);
    EXPECT_EQ(manager->GetActor(Vec2i(4, 12)), nullptr);
    EXPECT_EQ(victim->getParent(), nullptr);
    EXPECT_EQ(log->count("[ASSERT] GetActor"), 0) << "an empty slot is no invalid index";

    control(hero)->answer(waitTurn());
    ASSERT_TRUE(turnEnded(2));
    EXPECT_EQ(control(victim)->requests, 1);
    EXPECT_EQ(control(other)->executions, 2);
}

TEST_F(TurnLoopTest, PlayersDeathEndsTheTurnAndNoCycleFollows) {
    Actor* grunt = enemy("Grunt", {5, 11}, attackToward(eDirection::left_front));
    // Leaves so little HP that the grunt's single attack is fatal.
    hero->UpdateParameterValue("HP", Op::Subtract, 219);
    const engine::Ref<Actor> keep(hero);
    bool deadAtTurnEnd = false;
    const TSubscription turnEndSubscription = manager->TurnEndedEvent.Subscribe([this, &deadAtTurnEnd](int) {
        deadAtTurnEnd = manager->GetActor(0) && manager->GetActor(0)->IsDead();
    });
    control(hero)->answer(waitTurn());
    ASSERT_TRUE(turnEnded(1));
    EXPECT_TRUE(deadAtTurnEnd) << "the scene sees the dead player at the turn end";
    EXPECT_EQ(manager->GetActor(0), nullptr);
    // Gives a further cycle ample time to show itself before the counts are checked.
    stepFrames(60);
    EXPECT_EQ(turnsEnded, 1);
    EXPECT_EQ(control(grunt)->requests, 1);
    EXPECT_EQ(control(hero)->requests, 0);
}

// The hero waits, enemy 1 attacks, and a second decision arrives in the middle of that attack. It
// must neither spend the hero's remaining energy nor start enemy 2 early.
TEST_F(TurnLoopTest, DecisionAnnouncedWhileActionsRunIsIgnored) {
    hero->cureActionEnergy(); // energy for two actions
    Actor* first = enemy("Grunt", {8, 8}, attackToward(eDirection::back));
    enemy("Grunt", {10, 10}, attackToward(eDirection::back));
    control(hero)->answer(waitTurn());
    ASSERT_TRUE(stepUntil([this]() { return at("exec 1 attack") >= 0; }));
    // Two frames in, the first attack is under way but not done.
    stepFrames(2);
    control(hero)->answer(attackToward(eDirection::front)); // a tap during the first attack
    EXPECT_EQ(control(hero)->executions, 1);
    EXPECT_EQ(at("exec 2 attack"), -1) << "no second exclusive action starts beside the first";
    ASSERT_TRUE(stepUntil([this]() { return control(hero)->requests == 1; }));
    EXPECT_GE(at("exec 2 attack"), at("done 1"));
    EXPECT_EQ(control(first)->requests, 1);
    EXPECT_EQ(turnsEnded, 0) << "the player, with energy left, is asked again within the turn";
}

// Neither action leaves an end to wait for in a later frame, so the loop must notice an end that
// comes with the start.
TEST_F(TurnLoopTest, ActionThatEndsAtOnceDoesNotHoldTheLoop) {
    enemy("Grunt", {10, 10}, finishAtOnce());
    control(hero)->answer(finishAtOnce());
    EXPECT_TRUE(turnEnded(1));
}

// The sleeper's script would move it, so an unchanged position shows the script was bypassed. It
// still takes its part in the turn through one wait that is journalled as done.
TEST_F(TurnLoopTest, SleepingActorWaitsWithoutAskingItsControl) {
    Actor* sleeper = enemy("Grunt", {10, 10}, moveBy(0.0f, 62.0f));
    sleeper->AddStatusEffect(eStatusEffect::Sleep, 3);
    const engine::ScreenPoint start = sleeper->getPosition();
    control(hero)->answer(waitTurn());
    ASSERT_TRUE(turnEnded(1));
    EXPECT_EQ(control(sleeper)->requests, 0);
    EXPECT_EQ(control(sleeper)->executions, 0);
    EXPECT_EQ(journal.count("done 1"), 1);
    EXPECT_EQ(sleeper->getPosition(), start);
}

// A missing component is logged once and still yields a usable actor, which must finish its waits
// or the turn would hang.
TEST_F(TurnLoopTest, ActorWithoutBehaviourOnlyWaits) {
    Actor* stray = place("Stray", {10, 10});
    ASSERT_NE(stray, nullptr);
    EXPECT_EQ(log->count("no behaviour component is registered as \"NoSuchComponent\""), 1);
    control(hero)->answer(waitTurn());
    ASSERT_TRUE(turnEnded(1));
    EXPECT_EQ(journal.count("done 1"), 1);
}
