/*
 * Throws items from a hero on a test floor and checks where each one lands, whom it hits, which
 * messages and sounds follow and what is left in the inventory. A test gives the hero an item,
 * keeps the id it gets back, runs the throw to its end and then asks the map, the hero and the
 * item store about that id. A dart split off a stack flies under an id of its own, so it has to be
 * read from the floor. Messages and journal entries pile up during a test, so repeated throws
 * compare totals or start from a saved count.
 */
#include "Engine/Assets/SpriteFrame.h"
#include "Game/Object/GameManager.h"
#include "Game/Object/Map.h"
#include "Game/Random.h"
#include "game/items/ItemEffectsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using itemtest::HitWatch;
using itemtest::ItemEffectsWorld;

namespace {

class ThrowTest : public ItemEffectsWorld {
protected:
    // Counts the steps along the hero's current facing, so a test that turns the hero must do so
    // before calling this. Cell rows are twice as fine as tile rows, hence the halving: cells with
    // y 10 and y 11 both belong to tile row 5. Tile value 1 stops a flight.
    void wallAhead(int steps) {
        const Vec2i wall = ahead(kHeroCell, hero->GetDirection(), steps);
        setTile(wall.x, wall.y / 2, 1);
    }
    // Compared with 0 to prove that an item which was used up, removed or lost left no node
    // behind; actors standing on the floor are not counted here.
    int itemNodesOnTheFloor() const { return static_cast<int>(layer->getChildrenCount()); }

    const std::string kThrowSound = "Sound/SE/InGame/ThrowItem.mp3";
    const std::string kDartsSound = "Sound/SE/InGame/ThrowDarts.mp3";
};

// Frames are compared by pointer, so a sprite passes only if it holds the very object the cache
// returns for the name.
engine::SpriteFrame* frame(const std::string& name) {
    return engine::SpriteFrameCache::instance().getSpriteFrameByName(name);
}

} // namespace

// Beyond the floor's first row lies no floor either, though y / 2 of y = −1 names row 0.
TEST_F(ThrowTest, AThrowAtAWallFallsOnTheThrowersCell) {
    wallAhead(1);
    const tUUID rock = give(hero, "Rock");
    ASSERT_TRUE(throwItem(rock));
    EXPECT_TRUE(liesOn(rock, kHeroCell));
    EXPECT_FALSE(hero->hasItem(rock));
    EXPECT_EQ(messages(), (std::vector<std::string>{"threw Rock", "Rock fell"}));
    EXPECT_EQ(soundCount(kThrowSound), 1);
    EXPECT_EQ(journal.count("done 0"), 1) << "the throw was the hero's whole action";

    // Facing front from (1, 1) the next cell is (1, -1). Integer division truncates -1 / 2 to 0,
    // so a lookup by tile row alone would find a real row there and let the pebble leave the
    // floor.
    const Vec2i edge(1, 1);
    hero->setPosition(positionOf(edge));
    // Moving the node is not enough: the hero's cell is refreshed separately, and the throw starts
    // from that cell.
    hero->UpdateCurrentIndex(engine::ScreenPoint());
    hero->setDirection(eDirection::front);
    const tUUID pebble = give(hero, "Pebble");
    ASSERT_TRUE(throwItem(pebble));
    EXPECT_TRUE(liesOn(pebble, edge)) << "the edge of the floor is a wall";
}

TEST_F(ThrowTest, AThrowReachesNineCellsAndNoFurther) {
    struct Case {
        int distance;
        bool hit;
    };
    // The pair brackets the range: a target 9 cells away is hit, while one at 10 is out of reach
    // and the rock drops on the ninth cell.
    for (const Case& c : {Case{9, true}, Case{10, false}}) {
        SCOPED_TRACE(c.distance);
        // The rock deals 50 to a dummy with 30 HP and kills it, so a reference is held to keep the
        // actor valid for the IsDead check after the turn.
        const engine::Ref<Actor> target = dummy(ahead(kHeroCell, eDirection::back, c.distance));
        const tUUID rock = give(hero, "Rock");
        const size_t from = messages().size();
        ASSERT_TRUE(throwItem(rock));
        EXPECT_EQ(target->IsDead(), c.hit);
        if (c.hit) {
            EXPECT_EQ(messagesFrom(from), (std::vector<std::string>{"threw Rock", "Hero hits Dummy for 50"}));
            EXPECT_FALSE(liesOnFloor(rock)) << "a thrown item that hits is used up";
            // An amount of -1 means that the item no longer exists at all, which is stronger than
            // not lying on the floor.
            EXPECT_EQ(amountOf(rock), -1);
        } else {
            EXPECT_EQ(messagesFrom(from), (std::vector<std::string>{"threw Rock", "Rock fell"}));
            EXPECT_TRUE(liesOn(rock, ahead(kHeroCell, eDirection::back, 9)));
            // Clears the rock that fell, so that the node count after the loop can be 0.
            map().RemoveItem(rock);
        }
    }
    EXPECT_EQ(itemNodesOnTheFloor(), 0);
}

TEST_F(ThrowTest, AMissFallsOnTheTargetsCell) {
    const Vec2i cell = ahead(kHeroCell, eDirection::back, 1);
    Actor* target = dummy(cell);
    const tUUID feather = give(hero, "Feather");
    ReseedRandom(7); // a draw above 0: the feather's chance is 0
    ASSERT_TRUE(throwItem(feather));
    EXPECT_TRUE(liesOn(feather, cell)) << "actors do not block a landing";
    EXPECT_FLOAT_EQ(target->GetParameterValue("HP"), 30.0f);
    EXPECT_EQ(messages(), (std::vector<std::string>{"threw Feather", "Feather fell"}));
}

TEST_F(ThrowTest, AnItemWithNowhereToLandIsLost) {
    // The fill comes before the wall because it would overwrite it. The wall stops the rock at
    // once, and with stairs on the other tiles no cell is left that accepts an item.
    fillFloor(2); // stairs everywhere: no plain floor to land on
    wallAhead(1);
    const tUUID rock = give(hero, "Rock");
    ASSERT_TRUE(throwItem(rock));
    EXPECT_EQ(messages(), (std::vector<std::string>{"threw Rock", "Rock was lost"}));
    EXPECT_FALSE(liesOnFloor(rock));
    EXPECT_EQ(amountOf(rock), -1);
    EXPECT_EQ(itemNodesOnTheFloor(), 0);
    // Losing the item must still finish the throw, and exactly once, or the turn would hang or end
    // twice.
    EXPECT_EQ(journal.count("done 0"), 1);
}

TEST_F(ThrowTest, OneDartFliesFromAStack) {
    Actor* target = dummy(ahead(kHeroCell, eDirection::back, 2));
    const tUUID stack = give(hero, "Darts", 3);
    // Declared before the subscription whose callback writes to it, so it is destroyed after the
    // subscription.
    std::vector<int> inventoryChanges;
    const TSubscription changesSubscription = manager->InventoryChangedEvent.Subscribe(
        [&inventoryChanges](int index) { inventoryChanges.push_back(index); });
    ASSERT_TRUE(throwItem(stack));
    // The stack keeps its id and its slot and just shrinks from 3 to 2; the dart that flies is a
    // separate item. The target goes from 30 HP to 20.
    EXPECT_EQ(slots(hero)[0], stack);
    EXPECT_EQ(amountOf(stack), 2);
    EXPECT_FLOAT_EQ(target->GetParameterValue("HP"), 20.0f) << "a dart hits for 10";
    EXPECT_EQ(messages(), (std::vector<std::string>{"threw Darts", "Hero hits Dummy for 10"}));
    EXPECT_TRUE(map().getItems().empty()) << "the dart that hit is used up";
    EXPECT_EQ(soundCount(kDartsSound), 1);
    EXPECT_EQ(soundCount(kThrowSound), 0);
    // Looks for index 0 among the notifications instead of comparing the whole list, so extra
    // notifications do not fail the test.
    EXPECT_NE(std::find(inventoryChanges.begin(), inventoryChanges.end(), 0), inventoryChanges.end());
}

TEST_F(ThrowTest, ADartSpinsTheWayItFliesAndLiesStillWhereItFalls) {
    // Must precede wallAhead, which measures along this facing. A wall 3 steps away makes the dart
    // land 2 steps away.
    hero->setDirection(eDirection::left_front);
    wallAhead(3);
    const tUUID stack = give(hero, "Darts", 2);
    std::vector<const engine::SpriteFrame*> shown;
    ASSERT_TRUE(act([stack](Actor& actor) { actor.ThrowItem(stack); },
                    [this, &shown]() {
                        for (const tMapItemData& lying : map().getItems()) {
                            shown.push_back(lying.node->getIconSprite()->getSpriteFrame());
                        }
                    }));
    ASSERT_EQ(map().getItems().size(), 1u);
    const tMapItemData dart = map().getItems().front();
    EXPECT_NE(dart.uuid, stack);
    EXPECT_EQ(Map::CellOfItem(dart), ahead(kHeroCell, eDirection::left_front, 2));
    // Either frame will do, since the samples may catch the spin at any point.
    EXPECT_TRUE(std::find(shown.begin(), shown.end(), frame("Darts_LF_1.png")) != shown.end() ||
                std::find(shown.begin(), shown.end(), frame("Darts_LF_2.png")) != shown.end())
        << "the animation of the thrower's facing";
    EXPECT_EQ(dart.node->getIconSprite()->getSpriteFrame(), frame("ItemIcon_Darts_S.png"));
    EXPECT_EQ(dart.node->getIconSprite()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(amountOf(dart.uuid), 1);
    EXPECT_EQ(amountOf(stack), 1);

    // One dart is left, so nothing is split off and the stack's own id goes to the floor. The
    // first dart still lies at the landing cell, so the check is for the floor in general and not
    // for one cell.
    ASSERT_TRUE(throwItem(stack));
    EXPECT_FALSE(hero->hasItem(stack)) << "the last dart flies itself";
    EXPECT_TRUE(liesOnFloor(stack));
    EXPECT_EQ(slots(hero), std::vector<tUUID>(6));
}

TEST_F(ThrowTest, EveryEffectOfAThrownItemReachesTheActorHit) {
    Actor* target = dummy(ahead(kHeroCell, eDirection::back, 1));
    const tUUID jar = give(hero, "Jar");
    ASSERT_TRUE(throwItem(jar));
    EXPECT_EQ(messages(), (std::vector<std::string>{"threw Jar", "Dummy powered down", "Dummy powered up",
                                                    "Dummy slowed down", "Dummy sped up"}));
    // Each lost a turn at the turn end.
    EXPECT_EQ(effectsOf(target), (std::map<eStatusEffect, int>{{eStatusEffect::SpeedUp, 6},
                                                               {eStatusEffect::SpeedDown, 5},
                                                               {eStatusEffect::PowerUp, 4},
                                                               {eStatusEffect::PowerDown, 3}}));
    EXPECT_EQ(amountOf(jar), -1);

    // Blinking and the damage display are over when the throw ends, so the watch looks during the
    // action. HP stays at 30 and no hit message follows "threw Pebble".
    HitWatch watch(target);
    const tUUID pebble = give(hero, "Pebble");
    ASSERT_TRUE(act([pebble](Actor& actor) { actor.ThrowItem(pebble); }, [&watch]() { watch.look(); }));
    EXPECT_TRUE(watch.blinked && watch.showedDamage) << "no damage, but the hit shows";
    EXPECT_FLOAT_EQ(target->GetParameterValue("HP"), 30.0f);
    EXPECT_EQ(messages().back(), "threw Pebble");
}

TEST_F(ThrowTest, AThrowFliesOverABodyToTheNextActor) {
    Actor* body = dummy(ahead(kHeroCell, eDirection::back, 1));
    const engine::Ref<Actor> behind = dummy(ahead(kHeroCell, eDirection::back, 3));
    // 100 damage against 30 HP leaves a body in the first cell before the throw, so the rock has
    // to pass it to reach the actor in the third.
    body->Damage(100);
    const tUUID rock = give(hero, "Rock");
    ASSERT_TRUE(throwItem(rock));
    EXPECT_TRUE(behind->IsDead());
    EXPECT_EQ(messages(), (std::vector<std::string>{"threw Rock", "Hero hits Dummy for 50"}));
}

TEST_F(ThrowTest, AnItemTheFloorCannotShowStaysAtTheThrowersFeet) {
    const tUUID relic = give(hero, "Relic");
    ASSERT_TRUE(throwItem(relic)) << "the turn goes on";
    EXPECT_FALSE(hero->hasItem(relic));
    EXPECT_TRUE(liesOn(relic, kHeroCell));
    EXPECT_EQ(amountOf(relic), 1);
    // The failure is reported once in the log, yet the throw succeeds as an action: the relic
    // leaves the inventory and lies on the hero's cell with no message to the player.
    EXPECT_EQ(log->count("[ASSERT] OnThrown"), 1);
    EXPECT_TRUE(messages().empty());
}

// The end of one flight must not end the next throw's action as well.
TEST_F(ThrowTest, EachFlightEndsItsOwnThrowOnce) {
    wallAhead(1);
    const tUUID rock = give(hero, "Rock");
    ASSERT_TRUE(throwItem(rock));
    ASSERT_TRUE(throwItem(rock)) << "thrown again from the floor at the hero's feet";
    // Exactly 2: if the first flight's ending were still attached to the rock, the second throw
    // would count more.
    EXPECT_EQ(journal.count("done 0"), 2);
    EXPECT_TRUE(liesOn(rock, kHeroCell));
    EXPECT_EQ(messages(), (std::vector<std::string>{"threw Rock", "Rock fell", "threw Rock", "Rock fell"}));
}

// A thrown item is laid down at the thrower's feet and then flies: it is found by the cell it
// landed on, and an item swapped for it must go down there, not back at the thrower's old cell.
TEST_F(ThrowTest, AnItemSwappedForOneThatLandedLiesWhereTheLandedOneLay) {
    struct Case {
        const char* thrown;
        int amount;
    };
    // The rock flies as itself, while one of two darts is split off and flies under a new id; both
    // must be findable by the landing cell.
    for (const Case& c : {Case{"Rock", 1}, Case{"Darts", 2}}) {
        SCOPED_TRACE(c.thrown);
        // The previous case left the hero on the landing cell, so position, cell and facing are
        // put back.
        hero->setPosition(positionOf(kHeroCell));
        hero->UpdateCurrentIndex(engine::ScreenPoint());
        hero->setDirection(eDirection::back);
        // Refilling also wipes the wall of the previous case, and so must come before the new one.
        // With the wall at 4 steps the item lands at 3.
        fillFloor(3);
        wallAhead(4);
        give(hero, c.thrown, c.amount);
        ASSERT_TRUE(throwItem(slots(hero)[0]));
        ASSERT_EQ(map().getItems().size(), 1u);
        const tUUID landed = map().getItems().front().uuid;
        const Vec2i landing = ahead(kHeroCell, eDirection::back, 3);
        ASSERT_TRUE(liesOn(landed, landing));

        hero->setPosition(positionOf(landing));
        hero->UpdateCurrentIndex(engine::ScreenPoint());
        const tUUID dagger = give(hero, "Dagger");
        ASSERT_TRUE(act([dagger](Actor& actor) { actor.SwapItem(dagger); }));
        EXPECT_TRUE(hero->hasItem(landed));
        EXPECT_TRUE(liesOn(dagger, landing));
        tMapItemData lying;
        ASSERT_TRUE(map().GetItem(lying, landing));
        EXPECT_EQ(lying.uuid, dagger) << "the floor item underfoot is the dagger";
        EXPECT_EQ(nodeOf(dagger)->getPosition(), positionOf(landing));

        map().ClearItem();
        // The slot list includes empty slots, so RemoveItem is also called with empty ids here.
        for (const tUUID& held : slots(hero)) {
            hero->RemoveItem(held);
        }
    }
}
