/*
 * Lets a hero drink one item after another and checks what each does to the parameters, messages,
 * status effects and sounds. A drink is given to the hero or laid at his feet, then used with the
 * "DRINK" command as a whole turn action, and only after that are the results read. Whatever the
 * effect, the drink is used up: it leaves its slot or the floor, and the manager forgets it.
 * Messages and sounds accumulate, so tests that drink repeatedly compare against counts taken
 * beforehand.
 */
#include "Game/Object/GameManager.h"
#include "Game/Object/Map.h"
#include "game/items/ItemEffectsWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using itemtest::HitWatch;
using itemtest::ItemEffectsWorld;

namespace {

using DrinkTest = ItemEffectsWorld;

const char* const kCureSound = "Sound/SE/InGame/Cure.mp3";

} // namespace

// The hero starts each case with HP 20/20, MP 100/100 and Power 8/8; `before` changes that first.
// Status effects are counted after the turn end, which takes one turn off them (two for the slowed
// hero, who sits the next turn out). The speed cases come last: they change the hero's energy.
TEST_F(DrinkTest, EveryEffectChangesTheDrinkerAndTellsOfIt) {
    // `before` overrides the starting values, and `after` names only the parameters to check, not
    // all of them. An empty `effects` is a check too: the drink must leave no status effect.
    struct Case {
        const char* item;
        std::map<std::string, float> before;
        std::map<std::string, float> after;
        std::vector<std::string> lines; // after "Hero drank <item>"
        std::map<eStatusEffect, int> effects;
    };
    // A cure fills up to the maximum and raises that maximum only when nothing is missing. A
    // Potion cures 5: from 10 it gives 15, from 18 only the missing 2, and at 20 of 20 it raises
    // both to 22. Vigor raises at any level, so 10 of 20 becomes 13 of 23. Losses stop at zero:
    // Chill takes 5 MP down to 0, though its line still says -20.
    const std::vector<Case> cases = {
        {"Potion", {}, {{"HP", 22}, {"MaxHP", 22}}, {"Hero MaxHP +2"}, {}},
        {"Potion", {{"HP", 18}}, {{"HP", 20}, {"MaxHP", 20}}, {"Hero HP +2"}, {}},
        {"Potion", {{"HP", 10}}, {{"HP", 15}}, {"Hero HP +5"}, {}},
        {"Ether", {}, {{"MP", 110}, {"MaxMP", 110}}, {"Hero MaxMP +10"}, {}},
        {"Ether", {{"MP", 70}}, {{"MP", 100}, {"MaxMP", 100}}, {"Hero MP full"}, {}},
        {"Ether", {{"MP", 50}}, {{"MP", 80}}, {"Hero MP restored"}, {}},
        {"Mead", {{"MP", 50}}, {{"MP", 80}, {"MaxMP", 100}}, {}, {}},
        {"Restorer", {}, {{"Power", 8}, {"MaxPower", 8}}, {"Hero Power already full"}, {}},
        {"Restorer", {{"Power", 3}}, {{"Power", 8}}, {"Hero Power +5"}, {}},
        {"Poison", {}, {{"HP", 13}}, {"Hero took 7"}, {}},
        {"Bitter", {}, {{"HP", 20}}, {}, {}},
        {"Chill", {{"MP", 5}}, {{"MP", 0}}, {"Hero MP -20"}, {}},
        {"Vigor", {{"HP", 10}}, {{"HP", 13}, {"MaxHP", 23}}, {"Hero MaxHP +3"}, {}},
        {"Chill", {}, {{"MP", 80}}, {"Hero MP -20"}, {}},
        {"Weakness", {}, {{"Power", 5}, {"MaxPower", 8}}, {"Hero Power -3"}, {}},
        {"Strength", {}, {{"Power", 10}, {"MaxPower", 10}}, {"Hero MaxPower +2"}, {}},
        {"Strength", {{"Power", 7}}, {{"Power", 8}, {"MaxPower", 8}}, {"Hero Power +1"}, {}},
        // The speed effects stay on the hero: they come last.
        {"Sloth", {}, {}, {"Hero slowed down"}, {{eStatusEffect::SpeedDown, 2}}},
        {"Haste", {}, {}, {"Hero sped up"}, {{eStatusEffect::SpeedUp, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item + std::string(" ") + std::to_string(c.before.size()));
        // A vector keeps this order, with each maximum set before its current value; a std::map
        // would sort "HP" ahead of "MaxHP". The maxima need resetting because some drinks raise
        // them.
        for (const auto& [name, value] : std::vector<std::pair<std::string, float>>{
                 {"MaxHP", 20}, {"HP", 20}, {"MaxMP", 100}, {"MP", 100}, {"MaxPower", 8}, {"Power", 8}}) {
            setParameter(hero, name, value);
        }
        // Takes the front effect until none is left, since removing changes the very list a loop
        // would be walking. A leftover effect would show up in the next case's count.
        while (!hero->getStatusEffects().empty()) {
            hero->removeStatusEffect(tUUID(hero->getStatusEffects().front().uuid));
        }
        for (const auto& [name, value] : c.before) {
            setParameter(hero, name, value);
        }
        const size_t from = messages().size();
        const int sounds = soundCount(kCureSound);
        const tUUID drink = give(hero, c.item);
        ASSERT_TRUE(use(drink, "DRINK"));
        for (const auto& [name, value] : c.after) {
            EXPECT_FLOAT_EQ(hero->GetParameterValue(name), value) << name;
        }
        // The line for drinking comes first, and then those of the effects.
        std::vector<std::string> expected = {std::string("Hero drank ") + c.item};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(messagesFrom(from), expected);
        EXPECT_EQ(effectsOf(hero), c.effects);
        EXPECT_EQ(amountOf(drink), -1) << "the drink is gone";
        // This hero has six slots, and the drink was the only thing in them.
        EXPECT_EQ(slots(hero), std::vector<tUUID>(6)) << "and its slot is free";
        // One more than before the drink, even for drinks that harm or change nothing.
        EXPECT_EQ(soundCount(kCureSound), sounds + 1);
    }
}

TEST_F(DrinkTest, AHarmlessDoseStillMakesTheDrinkerFlinch) {
    for (const char* item : {"Bitter", "Poison"}) {
        SCOPED_TRACE(item);
        // Blinking and the damage display are passing states that may be over when the turn ends,
        // so the watch looks while the action runs. A new watch per drink keeps the first result
        // from counting for the second.
        HitWatch watch(hero);
        const tUUID drink = give(hero, item);
        ASSERT_TRUE(
            act([drink](Actor& actor) { actor.UseItem(drink, "DRINK"); }, [&watch]() { watch.look(); }));
        EXPECT_TRUE(watch.blinked);
        EXPECT_TRUE(watch.showedDamage);
    }
    EXPECT_EQ(messages(),
              (std::vector<std::string>{"Hero drank Bitter", "Hero drank Poison", "Hero took 7"}));
    // Bitter does no damage and writes no "took" line, so only the 7 of the Poison count: 20 - 7 =
    // 13.
    EXPECT_FLOAT_EQ(hero->GetParameterValue("HP"), 13.0f);
}

TEST_F(DrinkTest, EffectsRunInTheirOrderAroundTheCommandAndTheSoundPlaysOnce) {
    // Below the maximum, so that the cure shows as HP +5 and not as a raised maximum.
    setParameter(hero, "HP", 10);
    const tUUID cocktail = give(hero, "Cocktail");
    ASSERT_TRUE(use(cocktail, "DRINK"));
    EXPECT_EQ(messages(), (std::vector<std::string>{"Hero drank Cocktail", "Hero HP +5", "Hero sped up"}));
    EXPECT_FLOAT_EQ(hero->GetParameterValue("HP"), 15.0f);
    // Several effects of one drink share a single sound.
    EXPECT_EQ(soundCount(kCureSound), 1);
}

TEST_F(DrinkTest, ADrinkAtTheDrinkersFeetIsTakenFromTheFloor) {
    // Sits in the first slot to show that drinking from the floor does not use up a carried item
    // instead.
    const tUUID held = give(hero, "Ether");
    const tUUID lying = map().createNewItem(kHeroCell, "Potion", 1, 0);
    ASSERT_NE(nodeOf(lying), nullptr);
    // This reference keeps the node alive after it leaves the floor, so that its parent can still
    // be read afterwards.
    const engine::Ref<Item> node = nodeOf(lying);
    setParameter(hero, "HP", 10);
    ASSERT_TRUE(use(lying, "DRINK"));
    EXPECT_FALSE(liesOnFloor(lying));
    EXPECT_EQ(node->getParent(), nullptr) << "its node left the floor";
    EXPECT_EQ(amountOf(lying), -1);
    EXPECT_EQ(slots(hero)[0], held) << "the inventory is untouched";
    EXPECT_FLOAT_EQ(hero->GetParameterValue("HP"), 15.0f);
}

TEST_F(DrinkTest, AnotherCommandLeavesTheDrinkAlone) {
    const tUUID potion = give(hero, "Potion");
    // A drink does not respond to "READ". The action still ends, but there is no message, no sound
    // and no loss of the item.
    ASSERT_TRUE(use(potion, "READ")) << "the turn still goes on";
    EXPECT_TRUE(hero->hasItem(potion));
    EXPECT_EQ(amountOf(potion), 1);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(soundCount(kCureSound), 0);
}

TEST_F(DrinkTest, AWornItemThatIsDrunkIsNoLongerWorn) {
    const tUUID flask = give(hero, "Flask");
    hero->EquipItem(flask, false);
    // Makes sure the Flask really counted while worn; otherwise the final check for 10 would pass
    // without proving anything.
    ASSERT_GT(hero->CalculateAttackStrength(), 10);
    ASSERT_TRUE(use(flask, "DRINK"));
    EXPECT_FALSE(hero->IsEquippedItem(flask));
    EXPECT_EQ(hero->CalculateAttackStrength(), 10) << "Attack 10, Power 8, nothing worn";
}
