/*
 * Tests an actor's numbers on their own: writes by name are clamped and cut to whole numbers,
 * refused when they make no sense, and reported through a callback. SetState() replaces all the
 * numbers at once, while SetValue(), UpdateValue() and Damage() change single ones under those
 * rules. Attack and defence strengths are then worked out from the same record.
 */
#include "Game/Object/ActorParameters.h"
#include "game/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

namespace {

using Op = ActorParameters::eParamOperator;

// One reported write: the value held before it and the value asked for, which can differ from what
// was stored.
struct tChange {
    std::string name;
    float before;
    float requested;
};

// A part on its own, with the numbers of a small fighter and every write recorded.
class ActorParametersPart : public ::testing::Test {
protected:
    void SetUp() override { startAfresh(); }

    // Puts the numbers back to the same start for each table case. The recorded changes are not
    // cleared, so they add up over repeated calls.
    void startAfresh() {
        ActorParameters::tState state;
        state.record.ID = "Fighter";
        state.record.HP = state.record.MaxHP = 20;
        state.record.MP = state.record.MaxMP = 100;
        state.record.Power = state.record.MaxPower = 50;
        state.record.Attack = 10;
        state.record.Defense = 3;
        parameters.SetState(state);
        parameters.SetChangedCallback([this](const std::string& name, float before, float requested) {
            changes.push_back({name, before, requested});
        });
    }

    LogCapture log;
    ActorParameters parameters;
    std::vector<tChange> changes;
};

} // namespace

TEST_F(ActorParametersPart, WritesStayWithinTheirBounds) {
    struct Case {
        const char* what;
        std::vector<std::tuple<const char*, Op, float>> updates;
        std::vector<std::pair<const char*, float>> expected;
    };
    // Updates run in order and results are read after the last one. In the case with a maximum
    // below 0, MaxHP becomes 20 - 30 = -10, HP drops to 0 and adding 4 leaves it there. Level
    // starts at 1, so 1 + 2.9 = 3.9 is stored as 3, and Power 50 - 8.9 = 41.1 as 41. EXP stops at
    // the largest int; read as a float it rounds the same way as the expected literal.
    const std::vector<Case> cases = {
        {"HP stops at its maximum", {{"HP", Op::Add, 7}}, {{"HP", 20}}},
        {"HP stops at 0", {{"HP", Op::Subtract, 99}}, {{"HP", 0}}},
        {"a lower maximum lowers HP", {{"MaxHP", Op::Subtract, 5}}, {{"MaxHP", 15}, {"HP", 15}}},
        {"a higher maximum keeps HP", {{"MaxHP", Op::Add, 5}}, {{"MaxHP", 25}, {"HP", 20}}},
        {"a maximum below 0 keeps HP at 0", {{"MaxHP", Op::Subtract, 30}, {"HP", Op::Add, 4}}, {{"HP", 0}}},
        {"MP follows MaxMP", {{"MaxMP", Op::Subtract, 40}, {"MP", Op::Add, 10}}, {{"MP", 60}}},
        {"Power follows MaxPower", {{"Power", Op::Subtract, 8.9f}}, {{"Power", 41}, {"MaxPower", 50}}},
        {"Level is cut toward zero", {{"Level", Op::Add, 2.9f}}, {{"Level", 3}}},
        {"EXP saturates", {{"EXP", Op::Add, 1e20f}}, {{"EXP", 2147483647.0f}}},
    };
    for (const Case& c : cases) {
        startAfresh();
        for (const auto& [name, op, value] : c.updates) {
            parameters.UpdateValue(name, op, value);
        }
        for (const auto& [name, value] : c.expected) {
            EXPECT_EQ(parameters.GetValue(name), value) << c.what << ": " << name;
        }
    }
}

TEST_F(ActorParametersPart, OnlyAcceptedWritesAreReported) {
    // The callback gets 20 - 25 = -5, while the stored HP stops at 0 and marks the actor as dead.
    parameters.Damage(25);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].name, "HP");
    EXPECT_EQ(changes[0].before, 20.0f);
    EXPECT_EQ(changes[0].requested, -5.0f) << "the value asked for, before clamping";
    EXPECT_TRUE(parameters.IsDead());

    // An unknown name and a value that is not a number are both refused: each logs an assertion,
    // leaves the numbers alone and reports no change.
    parameters.SetValue("Luck", 3);
    parameters.SetValue("MP", std::nanf(""));
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(log.count("[ASSERT] setParameterValue"), 2);
    EXPECT_EQ(parameters.GetValue("MP"), 100.0f);
}

// The level is kept beside the record and HP inside it, yet both are reached by name. Adding 1 to
// the restored level 4 has to show up as 5 in the state.
TEST_F(ActorParametersPart, StateSetBackWholeIsWhatTheNamesRead) {
    ActorParameters::tState saved = parameters.GetState();
    saved.record.HP = 7;
    saved.level = 4;
    ActorParameters restored;
    restored.SetState(saved);
    EXPECT_EQ(restored.GetValue("HP"), 7.0f);
    EXPECT_EQ(restored.GetValue("Level"), 4.0f);
    EXPECT_EQ(restored.Record().ID, "Fighter");
    restored.UpdateValue("Level", Op::Add, 1);
    EXPECT_EQ(restored.GetState().level, 5) << "the named write lands in the state a save reads";
    EXPECT_TRUE(changes.empty()) << "setting a state is no write";
}

TEST_F(ActorParametersPart, StrengthsCountHalfTheEquipment) {
    struct Case {
        bool isPlayer;
        float equipment;
        int attack;
        int defense;
    };
    // In the player's formula 10 is Attack and 50 the power figure. Equipment 5 adds 2, so (2 + 50
    // + 8) x 10 / 16 = 37.5 is cut to 37, and defence is 3 + 2 = 5. For the enemy, equipment 40
    // adds 20 to defence but nothing to attack.
    const std::vector<Case> cases = {
        {true, 0.0f, 36, 3},   // (0 + 50 + 8) x 10 / 16
        {true, 5.0f, 37, 5},   // half of 5 is cut to 2
        {false, 40.0f, 11, 23} // an enemy's attack is its own plus one
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parameters.AttackStrength(c.isPlayer, c.equipment), c.attack) << c.equipment;
        EXPECT_EQ(parameters.DefenseStrength(c.equipment), c.defense) << c.equipment;
    }
}
