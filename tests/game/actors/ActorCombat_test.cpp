/*
 * Checks what a blow does, from the damage value through the lunge and the hit to the death of the
 * target. Some tests go through AttackTo(), which looks for a target on the neighbouring cell;
 * others call Actor::Attack() with two actor indices and a fixed damage. Results are read from hit
 * points, message lines, recorded sounds, events and the sprites. The turn loop is held, and the
 * damage generator is reseeded wherever a test depends on its numbers.
 */
#include "Engine/Scene/Sprite.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"
#include "game/actors/ActorWorld.h"

#include <algorithm>
#include <climits>

using actortest::ActorWorld;
using Op = Actor::eParamOperator;

namespace {

const Vec2i kHeroCell(4, 10);
// Straight back is two rows up with the column unchanged.
const Vec2i kAbove(4, 12); // the hero's neighbour in direction back

class ActorCombatTest : public ActorWorld {
protected:
    void SetUp() override {
        ActorWorld::SetUp();
        // The hero is placed first and so is actor 0, the attacker's index in the calls to
        // Actor::Attack().
        hero = place("Hero", kHeroCell);
        holdTurnLoop();
    }

    int hpOf(const Actor* actor) const { return static_cast<int>(actor->GetParameterValue("HP")); }

    Actor* hero = nullptr;
};

} // namespace

TEST_F(ActorCombatTest, DamageValueStaysWithinAnEighthOfTheBase) {
    struct Case {
        const char* defender;
        int lowest;
        int highest;
    };
    // Attack strength 10: against defence 0 the base is 10, against 10 it is about 7.545.
    for (const Case& c : {Case{"Grunt", 8, 11}, Case{"Guard", 6, 8}}) {
        Actor* defender = place(c.defender, {0, 0});
        // A fixed seed gives the same 4000 values in every run, enough of them to meet both ends
        // of the range.
        GameManager::ReseedDamageRandom(7);
        int lowest = INT_MAX;
        int highest = INT_MIN;
        for (int i = 0; i < 4000; ++i) {
            const int value = manager->CalculateDamageValue(hero, defender);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        EXPECT_EQ(lowest, c.lowest) << c.defender;
        EXPECT_EQ(highest, c.highest) << c.defender;
    }
}

TEST_F(ActorCombatTest, DamageValueWithoutBothActorsIsReported) {
    EXPECT_EQ(manager->CalculateDamageValue(hero, nullptr), 0);
    EXPECT_EQ(log->count("[ASSERT] CalculateDamageValue"), 1);
}

// Effects are added one level at a time. One PowerUp level is worth half the base, so 12 levels
// held to 8 give 1 + 8 × 0.5 = 5. The product is cut to a whole number and then raised to at least
// 1: a value of 9 halved is 4, and 9 × 0.01 is 1.
TEST_F(ActorCombatTest, PowerEffectsScaleTheBlowAndItNeverFallsBelowOne) {
    struct Case {
        const char* what;
        const char* target;
        int powerUps;
        int powerDowns;
        float multiplier;
    };
    const std::vector<Case> cases = {
        {"a plain blow", "Golem", 0, 0, 1.0f},
        {"PowerDown level 1 halves it", "Golem", 0, 1, 0.5f},
        {"PowerUp level 12 counts as 8", "Golem", 12, 0, 5.0f},
        {"up and down cancel out", "Golem", 2, 2, 1.0f},
        {"scaled below 1 still does 1", "Grunt", 0, 8, 0.01f},
        {"a computed 0 still does 1", "Wall", 0, 0, 1.0f},
    };
    for (const Case& c : cases) {
        Actor* target = place(c.target, kAbove);
        for (int i = 0; i < c.powerUps; ++i) {
            hero->AddStatusEffect(eStatusEffect::PowerUp, 5);
        }
        for (int i = 0; i < c.powerDowns; ++i) {
            hero->AddStatusEffect(eStatusEffect::PowerDown, 5);
        }
        GameManager::ReseedDamageRandom(11);
        const int value = manager->CalculateDamageValue(hero, target);
        const int expected = std::max(1, static_cast<int>(static_cast<float>(value) * c.multiplier));
        // The same seed again makes the blow draw the very value computed above. Any other draw
        // from the generator in between would break the comparison.
        GameManager::ReseedDamageRandom(11);
        const int before = hpOf(target);
        hero->AttackTo(eDirection::back);
        EXPECT_EQ(before - hpOf(target), expected) << c.what << " (damage value " << value << ")";
        // Off the cell, so that the next case's target is the one found there.
        target->UpdateCurrentIndex(positionOf({0, 0}) - target->getPosition());
        // Walks over a copy, because removing an effect changes the actor's own list.
        for (const auto& effect : std::vector<Actor::tStatusEffectType>(hero->getStatusEffects())) {
            hero->removeStatusEffect(effect.uuid);
        }
    }
}

TEST_F(ActorCombatTest, ABlowIsHeardLoggedAndShown) {
    Actor* grunt = place("Grunt", kAbove);
    hero->AttackTo(eDirection::back);
    // The Grunt starts with 30 hit points. The exact loss is random here, so it is measured and
    // then looked for in the message.
    const int damage = 30 - hpOf(grunt);
    EXPECT_GE(damage, 8);
    EXPECT_EQ(audio().count("playEffect", "Sound/SE/InGame/CommonDamage.mp3"), 1);
    std::vector<std::string> lines;
    manager->GetMessageLogs(lines, 10);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Hero hits Grunt for " + std::to_string(damage));
    ASSERT_EQ(grunt->getChildrenCount(), 2u) << "the body and the damage effect";
    const engine::Sprite* effect = dynamic_cast<engine::Sprite*>(grunt->getChildren().back());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getBlendMode(), engine::BlendMode::Premultiplied);
    // One above the body's order, so the effect is drawn in front of it.
    EXPECT_EQ(effect->getLocalZOrder(), grunt->getBodySprite()->getLocalZOrder() + 1);
    // The effect lasts one action second whatever its frame count, then leaves.
    stepFrames(7); // 0.35 s
    EXPECT_EQ(grunt->getChildrenCount(), 2u);
    // Nine frames are 0.45 s, just past the 0.4 s of one action.
    stepFrames(2);
    EXPECT_EQ(grunt->getChildrenCount(), 1u);
}

// The lunge goes halfway to the neighbour and back, with 0.2 s for each way. After 0.15 s the hero
// has covered three quarters of about 41 points across and 16 down.
TEST_F(ActorCombatTest, LungeAtAnEmptyCellHitsNothing) {
    const engine::ScreenPoint start = hero->getPosition();
    hero->AttackTo(eDirection::left_front);
    stepFrames(3); // three quarters of the way out, half the way to the neighbour
    EXPECT_NEAR(hero->getPosition().x, start.x - 41.0f * 0.75f, 0.5f);
    EXPECT_NEAR(hero->getPosition().y, start.y - 16.0f * 0.75f, 0.5f);
    ASSERT_TRUE(stepUntil([this]() { return journal.count("done 0") == 1; }));
    EXPECT_EQ(hero->getPosition(), start);
    EXPECT_EQ(audio().count("playEffect"), 0);
    std::vector<std::string> lines;
    manager->GetMessageLogs(lines, 10);
    EXPECT_TRUE(lines.empty());
}

TEST_F(ActorCombatTest, AttackTowardNoDirectionLungesNowhere) {
    // Placed on the hero's own cell, where a lunge with no offset would look for its target.
    Actor* grunt = place("Grunt", kHeroCell);
    hero->AttackTo(eDirection::none);
    EXPECT_EQ(hpOf(grunt), 30);
    EXPECT_EQ(log->count("[ASSERT] AttackTo"), 1);
    // The refused attack still has to report its end, or whoever waits for the hero's action would
    // wait forever.
    EXPECT_TRUE(stepUntil([this]() { return journal.count("done 0") == 1; }));
}

TEST_F(ActorCombatTest, AKillIsAnnouncedOnceAndTheBodyFadesAfterItsBlink) {
    Actor* grunt = place("Grunt", kAbove);
    // Leaves 1 hit point, so that the blow of 3 is sure to kill.
    grunt->Damage(29);
    std::vector<int> kills;
    const TSubscription killedSubscription =
        hero->ActorKilledEvent.Subscribe([&kills](int index) { kills.push_back(index); });
    std::vector<std::pair<std::string, Vec2i>> destroyed;
    const TSubscription destroyedSubscription = manager->ActorDestroyEvent.Subscribe(
        [&destroyed](const std::string& id, const Vec2i& cell) { destroyed.emplace_back(id, cell); });
    // Called directly, without a lunge. The kill is announced within this call, while the destroy
    // event waits for the blink to end.
    Actor::Attack(0, grunt->getIndex(), 3);
    EXPECT_TRUE(grunt->IsDead());
    EXPECT_EQ(kills, std::vector<int>{grunt->getIndex()});
    EXPECT_TRUE(destroyed.empty()) << "the death is shown when the blink ends";
    EXPECT_TRUE(grunt->getBodySprite()->isVisible());

    // The body lies there until the turn end; another blow neither kills it again nor is told.
    Actor::Attack(0, grunt->getIndex(), 3);
    // The lunge is aimed at the cell where the body still lies. It must find no target there: no
    // second kill, no new message and no sound.
    hero->AttackTo(eDirection::back);
    EXPECT_EQ(kills.size(), 1u);
    std::vector<std::string> lines;
    manager->GetMessageLogs(lines, 10);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(audio().count("playEffect"), 0);

    // Only now are the body and its shadow hidden and the cell reported, with the actor left
    // unable to act.
    ASSERT_TRUE(stepUntil([&destroyed]() { return !destroyed.empty(); }));
    EXPECT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(destroyed[0].first, "Grunt");
    EXPECT_EQ(destroyed[0].second, kAbove);
    EXPECT_FALSE(grunt->getBodySprite()->isVisible());
    EXPECT_FALSE(grunt->GetShadowSprite()->isVisible());
    EXPECT_EQ(grunt->getActionEnergy(), 0);
    EXPECT_FALSE(grunt->IsPossibleAction());
}

// The first blow leaves 20 hit points and the second kills while the first blink is still running.
// Both blinks then end on a dead actor, and twenty frames, a full second, are enough for both; the
// event that stands for the loot must come once.
TEST_F(ActorCombatTest, TwoBlinksOfOneDeathDropLootOnce) {
    Actor* grunt = place("Grunt", kAbove);
    int destroyed = 0;
    const TSubscription destroyedSubscription =
        manager->ActorDestroyEvent.Subscribe([&destroyed](const std::string&, const Vec2i&) { ++destroyed; });
    Actor::Attack(0, grunt->getIndex(), 10);
    Actor::Attack(0, grunt->getIndex(), 25);
    ASSERT_TRUE(grunt->IsDead());
    stepFrames(20);
    EXPECT_EQ(destroyed, 1);
}

// Index 9 belongs to no actor. The failed lookup and the dropped blow are logged once each, and
// the hero's 20 hit points are untouched.
TEST_F(ActorCombatTest, BlowBetweenMissingActorsIsReported) {
    Actor::Attack(0, 9, 3);
    EXPECT_EQ(log->count("[ASSERT] GetActor"), 1);
    EXPECT_EQ(log->count("[ASSERT] Attack"), 1);
    EXPECT_EQ(hpOf(hero), 20);
}

TEST_F(ActorCombatTest, HitBlinkFadesTwiceOverOneActionTimeAndEndsOpaque) {
    Actor* grunt = place("Grunt", kAbove);
    grunt->Blink(2);
    std::vector<int> seen;
    stepFrames(1, 0.025);
    for (int frame = 0; frame < 8; ++frame) { // the middle of each eighth of 0.4 s
        stepFrames(1, 0.05);
        seen.push_back(grunt->getBodySprite()->getOpacity());
    }
    // Two rounds of four samples: opaque, faint twice at 15, opaque again. The last 255 shows that
    // the body is not left faint.
    EXPECT_EQ(seen, (std::vector<int>{255, 15, 15, 255, 255, 15, 15, 255}));
}
