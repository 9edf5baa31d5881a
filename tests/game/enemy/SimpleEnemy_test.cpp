/*
 * Tests how an enemy picks between wandering, chasing and attacking, and what each choice does on
 * the map. The fixture puts a hero on a fixed cell and enemies at chosen distances. Most tests
 * hold the turn loop and drive one enemy by hand: it decides, gets its energy and acts, and frames
 * are stepped until the journal shows that it is done. The last test leaves the loop running to
 * see the same behaviour over several turns. Map rows count in halves, so two rows straight up or
 * down make one step.
 */
#include "Game/Component/Actor/SimpleEnemy.h"

#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"
#include "Game/TObjectFactory.h"
#include "game/floor/FloorWorld.h"

using floortest::FloorWorld;
using Kind = SimpleEnemy::eActionKind;

namespace {

// Adds a hero and helpers for a single enemy to the floor world.
class SimpleEnemyTest : public FloorWorld {
protected:
    void SetUp() override {
        // The base class sets up the world first, since the hero is placed in it.
        FloorWorld::SetUp();
        hero = place("Hero", kHeroCell);
    }

    // Takes the first action control component, so the actor must have at least one. The result is
    // null if that component is of another class.
    static SimpleEnemy* brain(const Actor* enemy) {
        return dynamic_cast<SimpleEnemy*>(
            enemy->getComponents(ActorComponent::eComponentType::ActionControl).front());
    }
    Actor* enemyAt(const Vec2i& cell) {
        Actor* enemy = place("Slime", cell);
        enemy->SetActionTime(1.0f); // the enemy's own decision must set it
        return enemy;
    }
    // Decides and acts, outside the turn loop; true when the action has ended.
    bool act(Actor* enemy) {
        const std::string done = "done " + std::to_string(enemy->getIndex());
        // The count is taken beforehand, so that an action finished earlier by the same enemy is
        // not mistaken for this one.
        const int before = journal.count(done);
        // The decision comes first, because execAction() carries out what was chosen here.
        EXPECT_TRUE(brain(enemy)->RequestAction());
        enemy->cureActionEnergy();
        enemy->execAction();
        return stepUntil([&]() { return journal.count(done) > before; });
    }

    static constexpr Vec2i kHeroCell{8, 40};
    Actor* hero = nullptr;
};

} // namespace

TEST(SimpleEnemyComponent, IsRegisteredAndNeedsAnActor) {
    // The capture has to be in place before ExecAction() runs, or its message would be missed.
    LogCapture log;
    ActorComponent* made = TObjectFactory<ActorComponent*>::getInstance()->Create("SimpleEnemy");
    auto* enemy = dynamic_cast<SimpleEnemy*>(made);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->GetComponentType(), ActorComponent::eComponentType::ActionControl);
    EXPECT_EQ(enemy->getActionKind(), Kind::None);
    EXPECT_TRUE(enemy->RequestAction()) << "an enemy never keeps the turn loop waiting";
    enemy->ExecAction();
    // Without an actor the call logs one assertion and returns, so the test goes on.
    EXPECT_EQ(log.count("[ASSERT] ExecAction"), 1);
    // Drained last, when the component is no longer used.
    engine::ReleasePool::instance().drain();
}

TEST_F(SimpleEnemyTest, DecidesByTheDistanceToThePlayer) {
    holdTurnLoop();
    struct Case {
        Vec2i cell;
        int distance;
        Kind kind;
        eActorActionType type;
    };
    // The cases sit on both sides of each limit: attack at 1, chase from 2 to 10, wander from 11
    // on, and wander on the player's own cell. For example, (8, 60) is 20 rows from the hero and
    // so 10 steps away, and (8, 62) is 11.
    const std::vector<Case> cases = {
        {{8, 40}, 0, Kind::Wander, eActorActionType::Concurrent},
        {{9, 41}, 1, Kind::Attack, eActorActionType::Exclusive},
        {{8, 44}, 2, Kind::Chase, eActorActionType::Concurrent},
        {{8, 60}, 10, Kind::Chase, eActorActionType::Concurrent},
        {{8, 62}, 11, Kind::Wander, eActorActionType::Concurrent},
    };
    for (const Case& c : cases) {
        // Confirms the distance first, so that a wrong case is not taken for a wrong decision.
        ASSERT_EQ(DistanceMapIndex(c.cell, kHeroCell), c.distance);
        const Actor* enemy = enemyAt(c.cell);
        EXPECT_TRUE(brain(enemy)->RequestAction());
        EXPECT_EQ(brain(enemy)->getActionKind(), c.kind) << c.distance;
        EXPECT_EQ(brain(enemy)->GetActionType(), c.type) << c.distance;
    }
}

TEST_F(SimpleEnemyTest, EnemiesNearThePlayerAreAnimatedAndTheOthersActAtOnce) {
    holdTurnLoop();
    struct Case {
        Vec2i cell;
        int distance;
        bool animated;
    };
    // Distance 4 is still animated and 5 no longer is.
    for (const Case& c : {Case{{8, 48}, 4, true}, Case{{8, 50}, 5, false}, Case{{8, 70}, 15, false}}) {
        ASSERT_EQ(DistanceMapIndex(c.cell, kHeroCell), c.distance);
        Actor* enemy = enemyAt(c.cell);
        brain(enemy)->RequestAction();
        enemy->execAction();
        // The cell changes as soon as the action starts, while the drawn position may still lag
        // behind it.
        const Vec2i target = enemy->GetCurrentIndex();
        ASSERT_NE(target, c.cell) << "it steps";
        // After one frame an animated enemy is still on its way, whereas the others already stand
        // on the target.
        stepFrames(1);
        EXPECT_EQ(enemy->getPosition() != positionOf(target), c.animated) << c.distance;
    }
}

TEST_F(SimpleEnemyTest, AnAdjacentEnemyTurnsToThePlayerAndStrikes) {
    holdTurnLoop();
    struct Case {
        Vec2i cell;
        eDirection facing;
    };
    for (const Case& c : {Case{{8, 42}, eDirection::front}, Case{{9, 39}, eDirection::left_back}}) {
        Actor* enemy = enemyAt(c.cell);
        // Neither case expects this direction, so the right facing can only come from the action.
        enemy->setDirection(eDirection::right_back);
        // Read anew for each case, since the first strike has already lowered it.
        const float hp = hero->GetParameterValue("HP");
        ASSERT_TRUE(act(enemy));
        EXPECT_EQ(enemy->GetDirection(), c.facing);
        EXPECT_EQ(enemy->GetCurrentIndex(), c.cell);
        EXPECT_LT(hero->GetParameterValue("HP"), hp);
    }
    // One sound for each of the two strikes.
    EXPECT_EQ(audio().count("playEffect", "Sound/SE/InGame/EnemyAttack.mp3"), 2);
}

// Hero at (8, 20); the chaser at (8, 24) finds the cell between them walled up, so the neighbours
// (7, 21) and (9, 21) of the player are both two steps away.
TEST_F(SimpleEnemyTest, AChaseTakesTheShortestRouteAndOfEqualOnesTheLowerDirection) {
    holdTurnLoop();
    hero->setPosition(positionOf({8, 20}));
    // The cell is worked out from the position, so it has to be refreshed after the hero is moved.
    hero->UpdateCurrentIndex(engine::ScreenPoint());
    struct Case {
        std::vector<Vec2i> walls; // (column, row)
        Vec2i step;
    };
    // A wall's row is half the map row, rounded down. Wall (8, 11) closes map cell (8, 22), which
    // leaves (7, 23) as the next choice; wall (7, 11) closes that one too, which leaves (9, 23).
    const std::vector<Case> cases = {
        {{}, {8, 22}},
        {{{8, 11}}, {7, 23}},
        {{{8, 11}, {7, 11}}, {9, 23}},
    };
    for (const Case& c : cases) {
        // Refills the whole floor, so the walls of the previous case are gone.
        fillFloor(3);
        for (const Vec2i& wall : c.walls) {
            setTile(wall.x, wall.y, 1);
        }
        Actor* enemy = enemyAt({8, 24});
        ASSERT_TRUE(act(enemy));
        EXPECT_EQ(enemy->GetCurrentIndex(), c.step);
        EXPECT_EQ(enemy->getPosition(), positionOf(c.step));
        enemy->setPosition(positionOf({0, 0})); // out of the next case's way
        enemy->UpdateCurrentIndex(engine::ScreenPoint());
    }
}

// The route search sees 4 columns and 7 rows each way: a player whose neighbours all lie beyond
// is not followed, although it is within chase range.
TEST_F(SimpleEnemyTest, AChaseNeverLooksBeyondItsSearchWindow) {
    holdTurnLoop();
    struct Case {
        Vec2i enemy;
        Vec2i player;
        bool follows;
    };
    // From column 3 the search reaches column 7, next to the player in column 8; from column 2 it
    // ends at 6. Seven rows down from map row 10 end at 24, the cell above a player at 26, but for
    // a player at 28 that cell is 26.
    const std::vector<Case> cases = {
        {{3, 21}, {8, 20}, true},  // 5 columns: the player's left neighbours are in the window
        {{2, 20}, {8, 20}, false}, // 6 columns
        {{8, 10}, {8, 26}, true},  // 8 rows down: the neighbour above the player is in the window
        {{8, 10}, {8, 28}, false}, // 9 rows down
    };
    for (const Case& c : cases) {
        hero->setPosition(positionOf(c.player));
        hero->UpdateCurrentIndex(engine::ScreenPoint());
        Actor* enemy = enemyAt(c.enemy);
        ASSERT_TRUE(act(enemy));
        // The kind depends on the distance alone, so it is a chase even when no route is found and
        // the enemy stays put.
        EXPECT_EQ(brain(enemy)->getActionKind(), Kind::Chase);
        EXPECT_EQ(enemy->GetCurrentIndex() != c.enemy, c.follows) << c.enemy.x << ", " << c.enemy.y;
        if (c.follows) {
            // A step along the route brings the enemy exactly one step closer.
            EXPECT_EQ(DistanceMapIndex(enemy->GetCurrentIndex(), c.player),
                      DistanceMapIndex(c.enemy, c.player) - 1);
        }
        enemy->setPosition(positionOf({0, 0}));
        enemy->UpdateCurrentIndex(engine::ScreenPoint());
    }
}

TEST_F(SimpleEnemyTest, AWandererKeepsToTheFirstFreeDirection) {
    holdTurnLoop();
    Actor* enemy = enemyAt({10, 10});
    // Each step to left_back takes one column off and adds one row. The enemy stays more than 10
    // steps from the hero throughout, so it keeps wandering.
    const std::vector<Vec2i> expected = {{9, 11}, {8, 12}, {7, 13}};
    for (const Vec2i& cell : expected) {
        ASSERT_TRUE(act(enemy));
        EXPECT_EQ(brain(enemy)->getActionKind(), Kind::Wander);
        EXPECT_EQ(enemy->GetCurrentIndex(), cell);
        EXPECT_EQ(enemy->GetDirection(), eDirection::left_back);
    }
    // From (7, 13) direction 0 leads to (6, 14), now occupied; direction 1 goes straight down to
    // (7, 15).
    place("Grunt", {6, 14}); // direction 0 taken: direction 1 is next
    ASSERT_TRUE(act(enemy));
    EXPECT_EQ(enemy->GetCurrentIndex(), Vec2i(7, 15));
}

TEST_F(SimpleEnemyTest, AnEnclosedEnemyStaysWhereItIs) {
    holdTurnLoop();
    // (8, 46) is 3 steps from the hero and (8, 70) is 15, so both kinds of movement are tried.
    for (const Vec2i& cell : {Vec2i(8, 46), Vec2i(8, 70)}) { // chasing, then wandering
        wallIn(cell);
        Actor* enemy = enemyAt(cell);
        ASSERT_TRUE(act(enemy)) << "a step on the spot still ends";
        EXPECT_EQ(enemy->GetCurrentIndex(), cell);
        EXPECT_EQ(enemy->getPosition(), positionOf(cell));
    }
}

TEST_F(SimpleEnemyTest, InTheTurnLoopAnEnemyClosesInAndAttacks) {
    // Starts 4 steps away, so three turns bring it next to the hero and leave time in the six
    // turns for the two hits expected below.
    Actor* enemy = place("Slime", {8, 48});
    // Gets the running turn loop going; this test does not hold it.
    hero->requestAction();
    ASSERT_TRUE(stepUntil([this]() { return turnsEnded >= 6; }, 2000));
    EXPECT_EQ(DistanceMapIndex(enemy->GetCurrentIndex(), kHeroCell), 1);
    const std::vector<std::string> lines = messages();
    EXPECT_GE(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.rfind("Slime hits Hero", 0) == 0; }),
              2);
}
