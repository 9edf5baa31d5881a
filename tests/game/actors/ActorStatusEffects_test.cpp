/*
 * Checks how an actor gains, merges, counts down and drops status effects, and what these do to
 * its energy gain and its icon. The tests work on the hero that SetUp places, except the energy
 * test, which places a new actor for each row of its table. Effects enter through AddStatusEffect
 * and leave through OnTurnEnded or removeStatusEffect; the tests call OnTurnEnded directly instead
 * of playing a turn. The icon is animated by actions, so its placement is read only after frames
 * have been stepped.
 */
#include "Engine/Scene/Sprite.h"
#include "Game/Object/Actor.h"
#include "game/actors/ActorWorld.h"

using actortest::ActorWorld;

namespace {

class ActorStatusEffectsTest : public ActorWorld {
protected:
    void SetUp() override {
        // The base goes first: it creates the scene and the manager that place() needs.
        ActorWorld::SetUp();
        hero = place("Hero", {4, 10});
    }

    // The result points into the actor's own list, so read it before the next call that adds or
    // removes effects. Null means that the kind is not active.
    const Actor::tStatusEffectType* effectOf(eStatusEffect kind) const {
        for (const Actor::tStatusEffectType& effect : hero->getStatusEffects()) {
            if (effect.type == kind) {
                return &effect;
            }
        }
        return nullptr;
    }

    Actor* hero = nullptr;
};

} // namespace

TEST_F(ActorStatusEffectsTest, ReapplyingRaisesTheLevelAndRestartsTheTurns) {
    hero->AddStatusEffect(eStatusEffect::SpeedUp, 5);
    // Copied before the second SpeedUp, so the later comparison shows that the entry was updated
    // in place and not replaced by a new one.
    const tUUID first = hero->getStatusEffects().front().uuid;
    hero->AddStatusEffect(eStatusEffect::PowerDown, 4);
    // The same kind again: the level rises to 2 and the turns go from 5 to 2, while the list stays
    // at two entries.
    hero->AddStatusEffect(eStatusEffect::SpeedUp, 2);
    ASSERT_EQ(hero->getStatusEffects().size(), 2u);
    const Actor::tStatusEffectType* speed = effectOf(eStatusEffect::SpeedUp);
    EXPECT_EQ(speed->level, 2);
    EXPECT_EQ(speed->turns, 2) << "the remaining time is replaced, not added";
    EXPECT_EQ(speed->uuid, first);
    EXPECT_EQ(hero->getStatusEffects().front().type, eStatusEffect::SpeedUp) << "kept in first-added order";
    EXPECT_TRUE(hero->isAvailableStatusEffect(eStatusEffect::PowerDown));
    EXPECT_FALSE(hero->isAvailableStatusEffect(eStatusEffect::Sleep));
}

TEST_F(ActorStatusEffectsTest, EffectsCountDownAtEachTurnEnd) {
    // Sleep starts at 0 and is gone at the first turn end. Confusion runs 2, 1 and is gone at the
    // second; SpeedDown runs 3, 2, 1 and is gone at the third.
    hero->AddStatusEffect(eStatusEffect::Sleep, 0);
    hero->AddStatusEffect(eStatusEffect::SpeedDown, 3);
    hero->AddStatusEffect(eStatusEffect::Confusion, 2);
    hero->OnTurnEnded();
    EXPECT_FALSE(hero->isAvailableStatusEffect(eStatusEffect::Sleep)) << "0 turns end at the next turn end";
    ASSERT_EQ(hero->getStatusEffects().size(), 2u);
    EXPECT_EQ(hero->getStatusEffects()[0].type, eStatusEffect::SpeedDown);
    EXPECT_EQ(hero->getStatusEffects()[0].turns, 2);
    hero->OnTurnEnded();
    EXPECT_FALSE(hero->isAvailableStatusEffect(eStatusEffect::Confusion));
    EXPECT_TRUE(hero->isAvailableStatusEffect(eStatusEffect::SpeedDown));
    hero->OnTurnEnded();
    EXPECT_TRUE(hero->getStatusEffects().empty()) << "3 turns: gone after the third turn end";
}

TEST_F(ActorStatusEffectsTest, RemovingByIdentifier) {
    hero->AddStatusEffect(eStatusEffect::PowerUp, 5);
    hero->AddStatusEffect(eStatusEffect::SpeedUp, 5);
    // A freshly created identifier matches no entry, so both effects must survive this call.
    hero->removeStatusEffect(tUUID::create());
    EXPECT_EQ(hero->getStatusEffects().size(), 2u);
    hero->removeStatusEffect(effectOf(eStatusEffect::PowerUp)->uuid);
    ASSERT_EQ(hero->getStatusEffects().size(), 1u);
    EXPECT_EQ(hero->getStatusEffects()[0].type, eStatusEffect::SpeedUp);
}

TEST_F(ActorStatusEffectsTest, SpeedEffectsMoveTheEnergyGainWithinTheTable) {
    struct Case {
        const char* character; // energy speed in brackets
        int speedUps;
        int speedDowns;
        int gain;
    };
    // The gains fit a table of 5, 10, 20 and 30, indexed from 0. Hero starts at index 1: one
    // SpeedUp leads to index 2, a gain of 20, and one SpeedDown to index 0, a gain of 5. One of
    // each cancel out. An index beyond either end stays at the nearest entry.
    const std::vector<Case> cases = {
        {"Hero", 0, 0, 10},  // 10
        {"Hero", 1, 0, 20},  //
        {"Hero", 0, 1, 5},   //
        {"Hero", 3, 0, 30},  // level 3 moves the index by 2 at most
        {"Hero", 1, 1, 10},  //
        {"Bat", 2, 0, 30},   // 20: index 4 is past the table
        {"Golem", 0, 0, 5},  // 5
        {"Golem", 0, 2, 5},  // index -2 is before the table
        {"Comet", 0, 0, 30}, // 45 in the data
    };
    for (const Case& c : cases) {
        // A new actor per row, since levels would otherwise add up from row to row.
        Actor* actor = place(c.character, {0, 0});
        for (int i = 0; i < c.speedUps; ++i) {
            actor->AddStatusEffect(eStatusEffect::SpeedUp, 5);
        }
        for (int i = 0; i < c.speedDowns; ++i) {
            actor->AddStatusEffect(eStatusEffect::SpeedDown, 5);
        }
        // place() has already given the energy of one turn, so the gain is measured as a
        // difference.
        const int before = actor->getActionEnergy();
        actor->cureActionEnergy();
        EXPECT_EQ(actor->getActionEnergy() - before, c.gain)
            << c.character << " +" << c.speedUps << " -" << c.speedDowns;
    }
    // Comet's energy is cured twice, in place() and in the loop, yet one message is expected.
    EXPECT_EQ(log->count("\"Comet\" has ActionEnergyCureValue 45"), 1);
}

TEST_F(ActorStatusEffectsTest, IconShowsForSpeedSleepAndConfusionOnly) {
    engine::Sprite* icon = hero->getStatusEffectSprite();
    hero->AddStatusEffect(eStatusEffect::PowerUp, 1);
    EXPECT_FALSE(icon->isVisible()) << "power effects show no icon";
    EXPECT_EQ(icon->getNumberOfRunningActions(), 0u);

    hero->AddStatusEffect(eStatusEffect::SpeedUp, 1);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(icon->getNumberOfRunningActions(), 1u);
    // Placement is read after a frame, once the icon's action has had a step.
    stepFrames(1);
    EXPECT_EQ(icon->getAnchorPoint(), engine::ScreenPoint(0.5f, 0.0f)) << "under the feet";
    const engine::Size body = hero->getBodySprite()->getContentSize();
    EXPECT_EQ(icon->getPosition(), engine::ScreenPoint(body.width / 2.0f, -16.0f));

    // Both effects were given one turn, so this single turn end empties the list.
    hero->OnTurnEnded();
    EXPECT_TRUE(hero->getStatusEffects().empty());
    EXPECT_FALSE(icon->isVisible()) << "the last effect with an icon expired";
    EXPECT_EQ(icon->getNumberOfRunningActions(), 0u);

    hero->AddStatusEffect(eStatusEffect::Sleep, 2);
    EXPECT_TRUE(icon->isVisible()) << "a later effect shows its icon again";
    stepFrames(1);
    EXPECT_EQ(icon->getAnchorPoint(), engine::ScreenPoint(0.5f, 1.0f)) << "over the head";
    EXPECT_EQ(icon->getPosition(), engine::ScreenPoint(body.width / 2.0f, body.height + 16.0f));
}

TEST_F(ActorStatusEffectsTest, SpeedIconGoesWhenSpeedExpiresAndPowerRemains) {
    engine::Sprite* icon = hero->getStatusEffectSprite();
    // SpeedDown lasts one turn and PowerUp three, so after one turn end only the effect without an
    // icon is left.
    hero->AddStatusEffect(eStatusEffect::SpeedDown, 1);
    hero->AddStatusEffect(eStatusEffect::PowerUp, 3);
    EXPECT_TRUE(icon->isVisible());
    hero->OnTurnEnded();
    EXPECT_TRUE(hero->isAvailableStatusEffect(eStatusEffect::PowerUp));
    EXPECT_FALSE(icon->isVisible());
}

TEST_F(ActorStatusEffectsTest, IconsOfSeveralKindsTakeTurns) {
    engine::Sprite* icon = hero->getStatusEffectSprite();
    hero->AddStatusEffect(eStatusEffect::SpeedUp, 9);
    hero->AddStatusEffect(eStatusEffect::Confusion, 9);
    // The anchor tells which icon is showing: y is 0 for speed and 1 for confusion. Seeing 0 again
    // at the end shows that the sequence repeats. Each wait below gives up after 600 frames of
    // 1/20 s, which is 30 s of game time.
    stepFrames(1);
    EXPECT_EQ(icon->getAnchorPoint(), engine::ScreenPoint(0.5f, 0.0f));
    // Three runs of the speed icon, then the confusion icon.
    ASSERT_TRUE(stepUntil([icon]() { return icon->getAnchorPoint() == engine::ScreenPoint(0.5f, 1.0f); }));
    EXPECT_TRUE(stepUntil([icon]() { return icon->getAnchorPoint() == engine::ScreenPoint(0.5f, 0.0f); }));
}
