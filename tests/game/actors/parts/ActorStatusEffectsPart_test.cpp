/*
 * Tests the list of status effects on its own, with a counter in place of the owner that redraws
 * icons. An effect holds an id, a kind, the turns left and a level; adding a kind that is already
 * active changes that entry instead of making a second one. The callback fires when the set or a
 * level changes, not when turns merely run down.
 */
#include "Game/Object/ActorStatusEffects.h"

#include <gtest/gtest.h>

namespace {

// A part on its own, counting the changes its owner would redraw the icons for.
class ActorStatusEffectsPart : public ::testing::Test {
protected:
    void SetUp() override {
        effects.SetChangedCallback([this]() { ++changes; });
    }

    ActorStatusEffects effects;
    int changes = 0;
};

} // namespace

// The second SpeedUp keeps its place and id, goes from level 1 to 2 and has its 5 turns replaced
// by 2. An inactive kind reads as level 0.
TEST_F(ActorStatusEffectsPart, ReapplyingLevelsUpAndRestartsTheTurns) {
    effects.Add(eStatusEffect::SpeedUp, 5);
    const tUUID first = effects.GetState().front().uuid;
    effects.Add(eStatusEffect::PowerDown, 4);
    effects.Add(eStatusEffect::SpeedUp, 2);
    ASSERT_EQ(effects.GetState().size(), 2u);
    EXPECT_EQ(effects.Level(eStatusEffect::SpeedUp), 2);
    EXPECT_EQ(effects.GetState().front().turns, 2) << "the remaining time is replaced, not added";
    EXPECT_EQ(effects.GetState().front().uuid, first);
    EXPECT_EQ(effects.Level(eStatusEffect::Sleep), 0);
    EXPECT_EQ(changes, 3);
}

// Sleep goes from 1 to 0 and ends at the first count. Confusion runs 3, 2, 1, 0 and ends at the
// third, so the three counts give two notifications.
TEST_F(ActorStatusEffectsPart, CountDownEndsEffectsWithNoTurnLeft) {
    effects.Add(eStatusEffect::Sleep, 1);
    effects.Add(eStatusEffect::Confusion, 3);
    // Forgets the notifications from the two additions, so that only the countdown is counted.
    changes = 0;
    effects.CountDown();
    EXPECT_FALSE(effects.IsActive(eStatusEffect::Sleep));
    EXPECT_TRUE(effects.IsActive(eStatusEffect::Confusion));
    EXPECT_EQ(effects.GetState().front().turns, 2);
    EXPECT_EQ(changes, 1);
    effects.CountDown();
    EXPECT_EQ(changes, 1) << "a turn that ends nothing changes no icon";
    effects.CountDown();
    EXPECT_TRUE(effects.GetState().empty());
    EXPECT_EQ(changes, 2);
}

TEST_F(ActorStatusEffectsPart, RemovingAnUnknownEffectChangesNothing) {
    effects.Add(eStatusEffect::PowerUp, 5);
    changes = 0;
    // A freshly made id matches no entry, so the owner is not told of a change.
    effects.Remove(tUUID::create());
    EXPECT_EQ(changes, 0);
    effects.Remove(effects.GetState().front().uuid);
    EXPECT_TRUE(effects.GetState().empty());
    EXPECT_EQ(changes, 1);
}

TEST_F(ActorStatusEffectsPart, StateSetBackWholeIsActiveAndShown) {
    const tUUID id = tUUID::create();
    effects.SetState({{id, eStatusEffect::SpeedDown, 4, 3}});
    EXPECT_EQ(changes, 1) << "the owner redraws the icons of a restored state";
    EXPECT_EQ(effects.Level(eStatusEffect::SpeedDown), 3);
    // Adding to a restored effect raises its level from 3 to 4 and keeps the saved id, just as
    // with one added in play.
    effects.Add(eStatusEffect::SpeedDown, 6);
    ASSERT_EQ(effects.GetState().size(), 1u);
    EXPECT_EQ(effects.GetState().front().uuid, id);
    EXPECT_EQ(effects.GetState().front().level, 4);
}
