/*
 * Checks that an actor is built from its character record and keeps its rules afterwards:
 * parameter limits, change events, strengths, drawing order and shadow. Actors come from place(),
 * so they already stand on a cell of the running scene, and the first one placed has index 0.
 * Parameters are written through UpdateParameterValue or Damage. The fixture collects the change
 * events in `changes`, which lets a test compare the value asked for with the value stored;
 * refused writes show in the captured log instead.
 */
#include "Game/Object/Actor.h"

#include "Engine/Assets/ShaderProgram.h"
#include "Engine/Scene/Sprite.h"
#include "game/actors/ActorWorld.h"

#include <cmath>
#include <map>

using actortest::ActorWorld;
using Op = Actor::eParamOperator;

namespace {

// One parameter event as received. `requested` can lie outside the parameter's limits, so it may
// differ from what GetParameterValue returns afterwards.
struct ParameterChange {
    int index;
    std::string name;
    float before;
    float requested;
};

class ActorTest : public ActorWorld {
protected:
    void SetUp() override {
        ActorWorld::SetUp();
        // Kept in the shared subscriptions, which TearDown clears while `changes` still exists.
        subscriptions += manager->ActorParameterChangedEvent.Subscribe(
            [this](int index, const std::string& name, float before, float requested) {
                changes.push_back({index, name, before, requested});
            });
    }

    std::vector<ParameterChange> changes;
};

} // namespace

TEST_F(ActorTest, IsBuiltFromItsCharacterRecord) {
    Actor* hero = place("Hero", {3, 7});
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getCharacterId(), "Hero");
    EXPECT_EQ(hero->GetActorName(), "Hero");
    const std::map<std::string, float> expected = {{"HP", 20},      {"MaxHP", 20}, {"MP", 100},
                                                   {"MaxMP", 100},  {"EXP", 0},    {"Power", 8},
                                                   {"MaxPower", 8}, {"Level", 1},  {"Attack", 10}};
    for (const auto& [name, value] : expected) {
        EXPECT_EQ(hero->GetParameterValue(name), value) << name;
    }
    EXPECT_EQ(hero->GetDirection(), eDirection::front);
    EXPECT_TRUE(hero->IsActionFinished());
    // The one action control is the "test_control" component named by the fixture's tables.
    EXPECT_EQ(hero->getComponents(ActorComponent::eComponentType::ActionControl).size(), 1u);
    EXPECT_TRUE(hero->getComponents(ActorComponent::eComponentType::None).empty());

    engine::Sprite* body = hero->getBodySprite();
    // A fatal check, since the lines below dereference the body.
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(hero->getContentSize(), body->getContentSize());
    EXPECT_EQ(hero->getAnchorPoint(), engine::ScreenPoint(0.5f, 0.5f));
    // The body is centred in the actor's content and then raised by 48.
    EXPECT_EQ(body->getPosition(), engine::ScreenPoint(body->getContentSize().width / 2.0f,
                                                       body->getContentSize().height / 2.0f + 48.0f));
    EXPECT_EQ(body->getColor(), engine::Color3B(10, 20, 30));
    // The same pointer as in the cache: the program is shared, not made per actor.
    EXPECT_EQ(body->getProgram(), engine::ShaderCache::instance().get("Custom"));
    EXPECT_EQ(body->getNumberOfRunningActions(), 1u) << "the wait animation";
    EXPECT_FALSE(hero->getStatusEffectSprite()->isVisible());
    EXPECT_EQ(hero->getStatusEffectSprite()->getBlendMode(), engine::BlendMode::Premultiplied);
    // The shadow's position is not relative to the actor: it is the position of the cell itself,
    // lowered by 16.
    EXPECT_EQ(hero->GetShadowSprite()->getPosition(), positionOf({3, 7}) + engine::ScreenPoint(0.0f, -16.0f));
}

TEST_F(ActorTest, UnknownCharacterKeepsTheRecordDefaults) {
    Actor* nobody = place("Nobody", {0, 0});
    ASSERT_NE(nobody, nullptr);
    // Without a record HP is 0, so the actor counts as dead from the start, although its MaxMP is
    // 100.
    EXPECT_EQ(nobody->GetParameterValue("HP"), 0.0f);
    EXPECT_TRUE(nobody->IsDead());
    EXPECT_EQ(nobody->GetParameterValue("MaxMP"), 100.0f);
}

TEST_F(ActorTest, WritesClampAndTruncateAsEachParameterSays) {
    struct Case {
        const char* what;
        std::vector<std::tuple<const char*, Op, float>> updates;
        std::map<std::string, float> expected;
    };
    // Each row starts from HP 20, MP 100, Power 8, EXP 0, Level 1 and Attack 10, and lists only
    // the parameters it checks. Fractions are cut toward zero: 20 - 19.1 leaves 0.9, stored as 0;
    // 8 - 2.5 leaves 5.5, stored as 5; 0 - 7.8 is stored as -7, not -8. Lowering a maximum pulls
    // the current value down with it, while raising one leaves it alone: HP 15 stays 15 when MaxHP
    // becomes 30.
    const std::vector<Case> cases = {
        {"damage beyond HP stops at 0", {{"HP", Op::Subtract, 25}}, {{"HP", 0}, {"MaxHP", 20}}},
        {"healing stops at MaxHP", {{"HP", Op::Subtract, 5}, {"HP", Op::Add, 50}}, {{"HP", 20}}},
        {"0.9 HP is cut to 0", {{"HP", Op::Subtract, 19.1f}}, {{"HP", 0}}},
        {"a lower MaxHP lowers HP", {{"MaxHP", Op::Subtract, 8}}, {{"MaxHP", 12}, {"HP", 12}}},
        {"a higher MaxHP keeps HP",
         {{"HP", Op::Subtract, 5}, {"MaxHP", Op::Add, 10}},
         {{"MaxHP", 30}, {"HP", 15}}},
        {"a MaxHP of 12.9 is cut, and HP with it",
         {{"MaxHP", Op::Subtract, 7.1f}},
         {{"MaxHP", 12}, {"HP", 12}}},
        {"MP stops at MaxMP", {{"MP", Op::Add, 30}}, {{"MP", 100}}},
        {"a lower MaxMP lowers MP", {{"MaxMP", Op::Subtract, 60}}, {{"MaxMP", 40}, {"MP", 40}}},
        {"Power stops at MaxPower and 0", {{"Power", Op::Add, 3}}, {{"Power", 8}}},
        {"Power does not go below 0", {{"Power", Op::Subtract, 30}}, {{"Power", 0}}},
        {"a lower MaxPower lowers Power",
         {{"MaxPower", Op::Subtract, 2.5f}},
         {{"MaxPower", 5}, {"Power", 5}}},
        {"EXP is not clamped", {{"EXP", Op::Subtract, 7.8f}}, {{"EXP", -7}}},
        {"Level is truncated toward zero", {{"Level", Op::Add, 1.7f}}, {{"Level", 2}}},
        {"Attack takes any value", {{"Attack", Op::Subtract, 13}}, {{"Attack", -3}}},
    };
    for (const Case& c : cases) {
        // A new hero per row keeps one row's writes out of the next. Within a row the updates
        // build on each other in the order listed.
        Actor* hero = place("Hero", {0, 0});
        for (const auto& [name, op, value] : c.updates) {
            hero->UpdateParameterValue(name, op, value);
        }
        for (const auto& [name, value] : c.expected) {
            EXPECT_EQ(hero->GetParameterValue(name), value) << c.what << ": " << name;
        }
    }
}

TEST_F(ActorTest, ParameterEventCarriesTheValueAskedFor) {
    // The hero takes index 0, which gives the grunt the index 1 checked below.
    place("Hero", {0, 0});
    Actor* grunt = place("Grunt", {1, 1});
    // Brings the grunt from 30 HP down to 3. That write raises an event too, so `changes` is
    // cleared before the hit under test.
    grunt->UpdateParameterValue("HP", Op::Subtract, 27);
    changes.clear();
    // 3 - 5 asks for -2: the event carries -2, while 0 is stored.
    grunt->Damage(5);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].index, 1);
    EXPECT_EQ(changes[0].name, "HP");
    EXPECT_EQ(changes[0].before, 3.0f);
    EXPECT_EQ(changes[0].requested, -2.0f) << "the event reports the write before clamping";
    EXPECT_EQ(grunt->GetParameterValue("HP"), 0.0f);
    EXPECT_TRUE(grunt->IsDead());
}

TEST_F(ActorTest, UnknownOrNonNumericWritesChangeNothing) {
    Actor* hero = place("Hero", {0, 0});
    // An unknown name reads as 0 and logs an assertion, and the program goes on.
    EXPECT_EQ(hero->GetParameterValue("Luck"), 0.0f);
    EXPECT_EQ(log->count("[ASSERT] GetParameterValue"), 1);
    hero->UpdateParameterValue("Luck", Op::Add, 3);
    EXPECT_EQ(log->count("[ASSERT] setParameterValue"), 1);
    // NaN compares false with every limit, so clamping cannot be relied on to catch it. The write
    // is refused as a whole and HP stays 20.
    hero->UpdateParameterValue("HP", Op::Add, std::nanf(""));
    EXPECT_EQ(hero->GetParameterValue("HP"), 20.0f);
    // The log count is cumulative: one message for Luck and one for NaN.
    EXPECT_EQ(log->count("[ASSERT] setParameterValue"), 2);
    // Refused writes raise no event either.
    EXPECT_TRUE(changes.empty());
}

TEST_F(ActorTest, HugeWritesSaturateInsteadOfWrapping) {
    Actor* hero = place("Hero", {0, 0});
    // 1e20 is far beyond a 32-bit integer. A float cannot hold 2147483647, so the literal below
    // rounds to 2147483648 and the check is only as fine as a float; the lower limit, -2147483648,
    // is held exactly.
    hero->UpdateParameterValue("EXP", Op::Add, 1e20f);
    EXPECT_EQ(hero->GetParameterValue("EXP"), 2147483647.0f);
    hero->UpdateParameterValue("Attack", Op::Subtract, 1e20f);
    EXPECT_EQ(hero->GetParameterValue("Attack"), -2147483648.0f);
}

TEST_F(ActorTest, OnlyActorZeroIsThePlayer) {
    Actor* hero = place("Hero", {0, 0});
    Actor* grunt = place("Grunt", {1, 1});
    EXPECT_TRUE(hero->IsPlayer());
    EXPECT_FALSE(grunt->IsPlayer());
}

TEST_F(ActorTest, AttackAndDefenseStrengths) {
    Actor* hero = place("Hero", {0, 0});
    Actor* grunt = place("Grunt", {1, 1});
    Actor* guard = place("Guard", {2, 2});
    // With Power 8 the sum is 16, and 160 / 16 = 10. With Power 5 it is 13, and 130 / 16 = 8.125
    // is cut to 8.
    EXPECT_EQ(hero->CalculateAttackStrength(), 10) << "(0 + 8 + 8) x 10 / 16";
    hero->UpdateParameterValue("Power", Op::Subtract, 3);
    EXPECT_EQ(hero->CalculateAttackStrength(), 8) << "(5 + 8) x 10 / 16, cut toward zero";
    EXPECT_EQ(grunt->CalculateAttackStrength(), 11) << "an enemy's attack is Attack + 1";
    EXPECT_EQ(hero->CalculateDefenseStrength(), 0);
    EXPECT_EQ(guard->CalculateDefenseStrength(), 10);
}

TEST_F(ActorTest, SetPositionOrdersByRowAndCarriesTheShadow) {
    Actor* hero = place("Hero", {2, 4});
    std::vector<engine::ScreenPoint> seen;
    // Subscribed after place(), which sets a position itself, so that only the move below is seen.
    const TSubscription seenSubscription =
        hero->PositionChangedEvent.Subscribe([&seen](const engine::ScreenPoint& at) { seen.push_back(at); });
    hero->setPosition(positionOf({3, 9}));
    // Row 9 gives 991 x 10 + 5 = 9915 and row 10 would give 9905, so an actor in a lower row is
    // drawn in front.
    EXPECT_EQ(hero->getLocalZOrder(), (1000 - 9) * 10 + 5);
    EXPECT_EQ(hero->GetShadowSprite()->getPosition(), positionOf({3, 9}) + engine::ScreenPoint(0.0f, -16.0f));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], positionOf({3, 9}));
    EXPECT_EQ(hero->GetCurrentIndex(), Vec2i(2, 4))
        << "the logical cell moves only through UpdateCurrentIndex";
    // The offset counts from the current position, not from the old logical cell: one column and
    // one row on from (3, 9) gives (4, 10), and (2, 4) plays no part.
    hero->UpdateCurrentIndex(positionOf({4, 10}) - positionOf({3, 9}));
    EXPECT_EQ(hero->GetCurrentIndex(), Vec2i(4, 10));
}

TEST_F(ActorTest, ClearTakesTheShadowOffTheFloor) {
    Actor* hero = place("Hero", {0, 0});
    // place() adds only the actor to the scene, so the test gives the shadow a parent. Without
    // one, the last check would pass whatever Clear did.
    scene->addChild(hero->GetShadowSprite(), 1);
    hero->Clear();
    EXPECT_EQ(hero->GetShadowSprite()->getParent(), nullptr);
}
