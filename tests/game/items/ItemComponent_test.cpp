/*
 * Checks the item components apart from play: which names the factory knows, which parameters each
 * reads and how text becomes a number. Components are built directly from a name or type, an
 * identifier and a map of strings, and afterwards list the parameters that were missing or
 * unreadable. The last test needs a whole floor, because equipment strength also depends on the
 * amount the manager holds for the item.
 */
#include "Game/Component/Item/ItemComponent.h"

#include "Game/Component/Item/ArmorComponent.h"
#include "Game/Component/Item/ReadItemBuffComponent.h"
#include "Game/Component/Item/ReadItemChangeComponent.h"
#include "Game/Component/Item/WeaponComponent.h"
#include "Game/Object/GameManager.h"
#include "game/floor/FloorWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using floortest::FloorWorld;

namespace {

// How a parameter is read decides which input is a problem: Float takes "7" and "7.5", Int takes
// "7" but reports "7.5", and Text takes anything.
enum class Kind { Float, Int, Text };

// Every item component the data may name, with the parameters it reads.
const std::map<std::string, std::map<std::string, Kind>> kComponents = {
    {"Weapon", {{"WeaponAttack", Kind::Float}}},
    {"Armor", {{"ArmorDefense", Kind::Float}}},
    {"CommonDrink", {}},
    {"DrinkCureHP", {{"CureHPValue", Kind::Float}, {"AddMaxHP", Kind::Float}}},
    {"DrinkCureMP", {{"CureMPValue", Kind::Float}, {"AddMaxMP", Kind::Float}}},
    {"DrinkCureMPNoLog", {{"CureMPValue", Kind::Float}}},
    {"DrinkCurePower", {}},
    {"DrinkDamage", {{"DamageValue", Kind::Int}}},
    {"DrinkMaxHPPlus", {{"AddMaxHP", Kind::Float}}},
    {"DrinkMPDamage", {{"MPDamageValue", Kind::Int}}},
    {"DrinkPowerMinus", {{"PowerMinusValue", Kind::Int}}},
    {"DrinkPowerPlus", {{"PowerPlusValue", Kind::Int}}},
    {"DrinkSpeedDown", {{"SpeedDownTurn", Kind::Int}}},
    {"DrinkSpeedUp", {{"SpeedUpTurn", Kind::Int}}},
    {"CommonRead", {}},
    {"ReadItemBuff", {{"BuffTargetType", Kind::Text}, {"BuffValue", Kind::Int}}},
    {"ReadItemChange", {{"NewItemID", Kind::Text}, {"NewItemAmount", Kind::Int}}},
    {"CommonThrow", {{"HitDexterity", Kind::Float}}},
    {"ThrowDarts", {{"HitDexterity", Kind::Float}}},
    {"ThrowHitDamage", {{"DamageValue", Kind::Int}}},
    {"ThrowHitPowerDown", {{"PowerDownTurn", Kind::Int}}},
    {"ThrowHitPowerUp", {{"PowerUpTurn", Kind::Int}}},
    {"ThrowHitSpeedDown", {{"SpeedDownTurn", Kind::Int}}},
    {"ThrowHitSpeedUp", {{"SpeedUpTurn", Kind::Int}}},
    {"CommonShot", {}},
    {"ShotHitDamage", {{"DamageValue", Kind::Int}}},
    {"ShotHitSpeedDown", {{"SpeedDownTurn", Kind::Int}}},
    {"ShotHitSpeedUp", {{"SpeedUpTurn", Kind::Int}}},
};

// Takes ownership of what the factory creates. The result is null for an unknown name, so it must
// be checked before use unless the name is known to exist.
std::unique_ptr<ItemComponent> make(const std::string& name, const ValueMap& params) {
    return std::unique_ptr<ItemComponent>(
        ItemComponentFactory::getInstance()->Create(name, tUUID("item"), params));
}

// The parameter of each problem, by the quoted key it names.
std::set<std::string> problemKeys(const ItemComponent& component, const std::map<std::string, Kind>& keys) {
    // Searching with the quotes matches whole keys only: "DamageValue" is not found inside
    // "MPDamageValue".
    std::set<std::string> found;
    for (const std::string& problem : component.getParameterProblems()) {
        for (const auto& [key, kind] : keys) {
            if (problem.find("\"" + key + "\"") != std::string::npos) {
                found.insert(key);
            }
        }
    }
    return found;
}

} // namespace

TEST(ItemComponent, EveryNameIsRegisteredAndReadsItsParameters) {
    for (const auto& [name, keys] : kComponents) {
        SCOPED_TRACE(name);
        ValueMap good;
        ValueMap unreadable;
        ValueMap fractional;
        std::set<std::string> all;
        std::set<std::string> numbers;
        std::set<std::string> wholeNumbers;
        for (const auto& [key, kind] : keys) {
            // One value that every kind accepts, one that only Text accepts and one that fails
            // only for Int. Comparing the reported keys with the three sets then shows how each
            // parameter is read.
            good[key] = "7";
            unreadable[key] = "seven";
            fractional[key] = "7.5";
            all.insert(key);
            if (kind != Kind::Text) {
                numbers.insert(key);
            }
            if (kind == Kind::Int) {
                wholeNumbers.insert(key);
            }
        }
        const auto component = make(name, good);
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->getItemUUID(), tUUID("item"));
        // Only the keys in the table were supplied, so a component that reads any other parameter
        // would report it as missing here.
        EXPECT_TRUE(component->getParameterProblems().empty());
        // Without any input each listed key must be reported, which shows that the component
        // really asks for it.
        EXPECT_EQ(problemKeys(*make(name, ValueMap()), keys), all) << "every parameter read is missing";
        EXPECT_EQ(problemKeys(*make(name, unreadable), keys), numbers) << "numbers are read as numbers";
        EXPECT_EQ(problemKeys(*make(name, fractional), keys), wholeNumbers)
            << "whole numbers are read as such";
    }
    // Only the first letter differs from the registered "Weapon".
    EXPECT_EQ(make("weapon", ValueMap()), nullptr) << "names are case-sensitive";
}

TEST(ItemComponent, ParametersKeepTheirTypes) {
    // All the components below get the same map and pick out their own keys; the entries meant for
    // others do not disturb them.
    const ValueMap params = {{"WeaponAttack", " 4.5 "}, {"BuffTargetType", "01"}, {"BuffValue", "-3"},
                             {"NewItemID", "3001"},     {"NewItemAmount", "2.9"}, {"ArmorDefense", "x"}};
    const WeaponComponent weapon(tUUID("w"), params);
    // Spaces around the number are ignored.
    EXPECT_FLOAT_EQ(weapon.getWeaponAttack(), 4.5f);
    const ReadItemBuffComponent buff(tUUID("b"), params);
    EXPECT_EQ(buff.getBuffTargetType(), "01") << "text stays text";
    EXPECT_EQ(buff.getBuffValue(), -3);
    const ReadItemChangeComponent change(tUUID("c"), params);
    EXPECT_EQ(change.getNewItemID(), "3001");
    // The fraction is cut off, not rounded, so "2.9" gives 2.
    EXPECT_EQ(change.getNewItemAmount(), 2);
    const ArmorComponent armor(tUUID("a"), params);
    EXPECT_FLOAT_EQ(armor.getArmorDefense(), 0.0f) << "no number reads as 0";
}

TEST(ItemComponent, TheBaseAnswersNothing) {
    ItemComponent component(tUUID("item"), ValueMap{{"Anything", "1"}});
    // The read-only questions are asked through a const reference, so they must stay callable on a
    // constant component.
    const ItemComponent& base = component;
    // A value other than 0, so that a write by the base would show even if it only cleared the
    // number.
    float probability = 0.25f;
    EXPECT_FALSE(base.GetThrowHitProbability(probability));
    EXPECT_FLOAT_EQ(probability, 0.25f);
    // The chain goes on only while the answers are false, so when the check passes each handler
    // has been called.
    EXPECT_FALSE(component.OnShot(0) || component.OnThrown(0) || component.OnHit(0) ||
                 component.OnShotHit(0) || component.OnFell() || component.OnUse("DRINK", 0) ||
                 component.OnEquip(0) || component.OnUnequip(0) || component.OnDrink(0) ||
                 component.OnRead(0));
    EXPECT_EQ(base.GetAttackStrength(), 0.0f);
    EXPECT_EQ(base.GetDefenseStrength(), 0.0f);
    // Although it was given a parameter, the base does not complain about one it does not know.
    EXPECT_TRUE(base.getParameterProblems().empty()) << "the base reads no parameter";
}

// --- Equipment strength ---

using EquipmentComponentTest = FloorWorld;

TEST_F(EquipmentComponentTest, StrengthIsTheParameterPlusTheItemsAmount) {
    struct Case {
        const char* itemId;
        int amount;
        float attack;
        float defense;
    };
    // A Dagger has 4 of its own, so an amount of 3 gives 7; a Buckler has 6, so an amount of 2
    // gives 8. The amount counts only towards the strength that the item provides: the Dagger's
    // defense stays 0 whatever its amount.
    for (const Case& c : {Case{"Dagger", 3, 7.0f, 0.0f}, Case{"Dagger", 0, 4.0f, 0.0f},
                          Case{"Buckler", 0, 0.0f, 6.0f}, Case{"Buckler", 2, 0.0f, 8.0f}}) {
        SCOPED_TRACE(std::string(c.itemId) + " " + std::to_string(c.amount));
        tItemObjectData item;
        ASSERT_TRUE(manager->GetItem(item, manager->CreateItem(c.itemId, c.amount, 0)));
        EXPECT_FLOAT_EQ(item.components[0]->GetAttackStrength(), c.attack);
        EXPECT_FLOAT_EQ(item.components[0]->GetDefenseStrength(), c.defense);
        // The component outlives this because `item` still holds it, but it can no longer find an
        // amount.
        manager->RemoveItem(item.uuid);
        // One of the two strengths is always 0 here, so their sum serves weapons and armor alike.
        // For the Dagger with 3 it falls from 7 to 7 - 3 = 4, which shows that the amount is
        // looked up at each call and not stored.
        EXPECT_FLOAT_EQ(item.components[0]->GetAttackStrength() + item.components[0]->GetDefenseStrength(),
                        c.attack + c.defense - static_cast<float>(c.amount))
            << "an item gone from the registry counts no amount";
    }
}
