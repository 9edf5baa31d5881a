/*
 * Drives an actor's inventory on a small test floor: filling, removing and swapping slots, wearing
 * items, and moving them to and from the floor. Slots and floor refer to items by identifier while
 * the manager keeps their data, so the checks read the slots, the map and the manager side by
 * side. Some calls are checked straight away; those that are turn actions also have to finish,
 * which shows as "done 0" in the journal once the world has been stepped. Refused calls are
 * recognised by their "[ASSERT]" lines in the log, and player-facing text by messages(). The last
 * fixture walks an actor onto cells to see what arriving on an item does.
 */
#include "Engine/Audio/NullAudio.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"
#include "game/floor/FloorWorld.h"

#include <algorithm>

using floortest::FloorWorld;

namespace {

// Starts each test with a hero who carries nothing and stands on kHeroCell, where the floor items
// of these tests are also laid. The turn loop is held, so the actions that run are those a test
// calls for.
class ActorInventoryTest : public FloorWorld {
protected:
    void SetUp() override {
        FloorWorld::SetUp();
        hero = place("Hero", kHeroCell);
        holdTurnLoop();
        // Subscribing after place() keeps whatever placing the hero may raise out of `changes`, so
        // the counts in the tests start from zero.
        subscriptions +=
            manager->InventoryChangedEvent.Subscribe([this](int index) { changes.push_back(index); });
    }

    // The entry stays in the journal once written. A test that runs a second action must clear the
    // entries first, or the wait would succeed at once on the end of the first action.
    bool finished() const { return journal.count("done 0") > 0; }
    // True only if the map knows the item and has it on this very cell; `lying` is read only after
    // a successful lookup.
    bool lies(const tUUID& item, const Vec2i& cell) const {
        tMapItemData lying;
        return map().GetItem(lying, item) && lying.index == cell;
    }
    // Gives -1 for an item the manager does not know, because 0 is a valid amount: a registered
    // item may have it and still exist.
    int amountOf(const tUUID& item) const {
        tItemObjectData data;
        return manager->GetItem(data, item) ? data.amount : -1;
    }
    // Counts from the start of the test, not since the last call.
    int pickUpSounds() const { return audio().count("playEffect", "Sound/SE/InGame/PressCancel.mp3"); }

    static constexpr Vec2i kHeroCell{4, 10};
    Actor* hero = nullptr;
    std::vector<int> changes;
};

} // namespace

TEST_F(ActorInventoryTest, SlotsFillInOrderAndCloseUpBehindARemovedItem) {
    // A free slot is a default tUUID, so a new hero compares equal to four default identifiers.
    EXPECT_EQ(slots(hero), std::vector<tUUID>(4)) << "InventorySize free slots";
    const tUUID a = give(hero, "Dagger");
    const tUUID b = give(hero, "Sword");
    const tUUID c = give(hero, "Buckler");
    hero->RemoveItem(b);
    // Slots behind the removed one move forward: {a, b, c, free} becomes {a, c, free, free}, so
    // the free slots stay together at the end and the next item lands behind c.
    EXPECT_EQ(slots(hero), (std::vector<tUUID>{a, c, tUUID(), tUUID()}));
    const tUUID d = give(hero, "Gun");
    EXPECT_EQ(slots(hero), (std::vector<tUUID>{a, c, d, tUUID()}));
    EXPECT_TRUE(hero->hasItem(b) == false && hero->hasItem(d));
    EXPECT_FALSE(hero->hasItem(tUUID())) << "a free slot holds no item";
    // One event per real change, each with the value 0: three items given, one removed, one given
    // makes five.
    EXPECT_EQ(changes, std::vector<int>(5, 0));

    // Adding a held item and removing one already gone must be silent as well as harmless. The
    // size check at the end of the test relies on this: it allows just one more event, the one for
    // the Darts.
    hero->AddItem(d);
    hero->RemoveItem(b);
    EXPECT_EQ(slots(hero), (std::vector<tUUID>{a, c, d, tUUID()}))
        << "held twice, or removed twice: no change";
    const tUUID e = give(hero, "Darts");
    give(hero, "Wand");
    EXPECT_EQ(slots(hero), (std::vector<tUUID>{a, c, d, e})) << "with every slot taken nothing is added";
    // The five events from before plus one for the Darts. The Wand finds no free slot, so it
    // raises none.
    EXPECT_EQ(changes.size(), 6u);
}

TEST_F(ActorInventoryTest, SwappingKeepsTheSlot) {
    const tUUID a = give(hero, "Dagger");
    const tUUID b = give(hero, "Sword");
    const tUUID fresh = manager->CreateItem("Tonic", 1, 0);
    // With two arguments the second item takes over the slot of the first: a was in slot 0, so
    // `fresh` is there afterwards and b does not move.
    hero->SwapItem(a, fresh);
    EXPECT_EQ(slots(hero), (std::vector<tUUID>{fresh, b, tUUID(), tUUID()}));
    // It is the first argument that has to be held. Since a left in the swap above, the call
    // changes nothing even though b is in the inventory.
    hero->SwapItem(a, b);
    EXPECT_EQ(slots(hero), (std::vector<tUUID>{fresh, b, tUUID(), tUUID()})) << "a no longer held";
}

TEST_F(ActorInventoryTest, AnImpossibleInventorySizeGivesNoSlots) {
    // The data gives this actor an InventorySize of -3. Converted to an unsigned length that would
    // be a huge number, so the actor gets no slots at all and the bad value is logged once.
    Actor* hoarder = place("Hoarder", {8, 8});
    EXPECT_TRUE(slots(hoarder).empty());
    EXPECT_EQ(log->count("[ASSERT] Actor::init: \"Hoarder\" has InventorySize -3"), 1);
}

TEST_F(ActorInventoryTest, ASecondItemOfATypeTakesTheFirstOff) {
    const tUUID dagger = give(hero, "Dagger");
    const tUUID sword = give(hero, "Sword");
    const tUUID buckler = give(hero, "Buckler");
    hero->EquipItem(dagger, true);
    hero->EquipItem(buckler, true);
    // Dagger and Sword share a type, so the Sword displaces the Dagger; the Buckler is of another
    // type and stays on. The old item comes off first, which puts "took off Dagger" ahead of
    // "equipped Sword" in the messages.
    hero->EquipItem(sword, true);
    EXPECT_FALSE(hero->IsEquippedItem(dagger));
    EXPECT_TRUE(hero->IsEquippedItem(sword) && hero->IsEquippedItem(buckler));
    EXPECT_EQ(messages(), (std::vector<std::string>{"equipped Dagger", "equipped Buckler", "took off Dagger",
                                                    "equipped Sword"}));

    // Equipping what is worn takes it off and puts it on again; it counts once.
    hero->EquipItem(sword, true);
    hero->UnequipItem(sword, true);
    // The item is already off, so this second call adds no line.
    hero->UnequipItem(sword, true);
    EXPECT_FALSE(hero->IsEquippedItem(sword));
    const std::vector<std::string> lines = messages();
    // Skips the four lines checked above. Equipping again gave two lines, the first unequip one
    // and the second none, hence three.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.end()),
              (std::vector<std::string>{"took off Sword", "equipped Sword", "took off Sword"}));
}

TEST_F(ActorInventoryTest, WornItemsAddHalfTheirStrength) {
    // Hero: Attack 10, Power 8, Defense 0.
    EXPECT_EQ(hero->CalculateAttackStrength(), 10);
    EXPECT_EQ(hero->CalculateDefenseStrength(), 0);
    // The Dagger has a strength of 4 of its own and the amount is added to it: 4 + 3 = 7. For the
    // Buckler it is 6 + 1 = 7.
    const tUUID dagger = give(hero, "Dagger", 3);
    const tUUID buckler = give(hero, "Buckler", 1);
    hero->EquipItem(dagger, false);
    hero->EquipItem(buckler, false);
    // Integer arithmetic throughout: 7 / 2 is 3, 3 + 8 + 8 is 19, and 190 / 16 gives 11. With
    // nothing worn the same formula gives 160 / 16 = 10, the value checked at the top.
    EXPECT_EQ(hero->CalculateAttackStrength(), (7 / 2 + 8 + 8) * 10 / 16);
    EXPECT_EQ(hero->CalculateDefenseStrength(), 7 / 2);
    // The amount rises from 3 to 9 while the Dagger is worn, and the strength follows without
    // equipping it again: 4 + 9 = 13, 13 / 2 is 6, and 220 / 16 gives 13.
    manager->BuffItem(dagger, 6);
    EXPECT_EQ(hero->CalculateAttackStrength(), (13 / 2 + 8 + 8) * 10 / 16) << "a buffed weapon hits harder";
    EXPECT_TRUE(messages().empty()) << "no log line without the flag";
}

TEST_F(ActorInventoryTest, OnlyAHeldItemOfAKnownKindCanBeWorn) {
    // Created in the manager but never given to the hero: it exists, yet he does not hold it.
    // Existing is not enough to be worn.
    const tUUID lying = manager->CreateItem("Dagger", 0, 0);
    hero->EquipItem(lying, true);
    hero->EquipItem(tUUID(), true);
    hero->UnequipItem(tUUID(), true);
    EXPECT_FALSE(hero->IsEquippedItem(lying));
    // One line for the item not held and one for the empty identifier.
    EXPECT_EQ(log->count("[ASSERT] EquipItem"), 2);
    EXPECT_EQ(log->count("[ASSERT] UnequipItem"), 1);
    EXPECT_TRUE(messages().empty());
}

TEST_F(ActorInventoryTest, PuttingDownLaysTheItemAtTheActorsFeetAndTakesItOffSilently) {
    const tUUID dagger = give(hero, "Dagger");
    hero->EquipItem(dagger, false);
    // Putting down a worn item must also end its being worn, or the hero would go on wearing
    // something that lies on the floor. The only message is the one for putting down, with no
    // "took off" line.
    hero->PutItem(dagger);
    EXPECT_TRUE(lies(dagger, kHeroCell));
    EXPECT_FALSE(hero->hasItem(dagger) || hero->IsEquippedItem(dagger));
    EXPECT_EQ(messages(), std::vector<std::string>{"put down Dagger"});
    EXPECT_TRUE(stepUntil([this]() { return finished(); }));
}

TEST_F(ActorInventoryTest, PuttingDownOnAnOccupiedCellDoesNothingButSpendsTheTurn) {
    // Laid through the map, so the hero's cell is taken before he tries to put anything there.
    const tUUID lying = map().createNewItem(kHeroCell, "Sword", 1, 0);
    const tUUID dagger = give(hero, "Dagger");
    hero->PutItem(dagger);
    EXPECT_TRUE(hero->hasItem(dagger));
    // Still one item on the floor: the Dagger was neither laid beside the Sword nor put in its
    // place.
    EXPECT_EQ(map().getItems().size(), 1u);
    EXPECT_TRUE(lies(lying, kHeroCell));
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(stepUntil([this]() { return finished(); })) << "the action still ends";

    // Without this the wait below would see the "done 0" of the first PutItem and prove nothing
    // about the second.
    journal.entries.clear();
    hero->PutItem(manager->CreateItem("Gun", 1, 0));
    EXPECT_EQ(log->count("[ASSERT] PutItem"), 1) << "an item the actor does not carry";
    EXPECT_TRUE(stepUntil([this]() { return finished(); }));
}

TEST_F(ActorInventoryTest, PickingUpAStackableKindMergesIntoTheStackCarried) {
    const tUUID carried = give(hero, "Darts", 3);
    const tUUID found = map().createNewItem(kHeroCell, "Darts", 2, 0);
    // PickUpItem is the whole turn action, whose end is awaited below. pickUpItem, used further
    // down, is checked without waiting for a turn to end.
    hero->PickUpItem(found);
    // The found stack flows into the carried one, 3 + 2 = 5, so the carried identifier survives
    // and the found one disappears from the manager.
    EXPECT_EQ(amountOf(carried), 5);
    EXPECT_EQ(amountOf(found), -1) << "the picked stack is merged away";
    EXPECT_EQ(slots(hero), (std::vector<tUUID>{carried, tUUID(), tUUID(), tUUID()}));
    EXPECT_TRUE(map().getItems().empty());
    EXPECT_EQ(messages(), std::vector<std::string>{"picked up Darts"});
    EXPECT_EQ(pickUpSounds(), 1);
    EXPECT_TRUE(stepUntil([this]() { return finished(); }));

    const tUUID sword = map().createNewItem(kHeroCell, "Sword", 1, 0);
    // The Sword matches nothing carried, so it keeps its own identifier and takes the first free
    // slot, behind the Darts.
    hero->pickUpItem(sword);
    EXPECT_EQ(slots(hero), (std::vector<tUUID>{carried, sword, tUUID(), tUUID()})) << "others take a slot";
}

TEST_F(ActorInventoryTest, AFullInventoryLeavesTheItemOnTheFloor) {
    // Fills all four slots in this order, which puts the single dart in slot 3; the last check of
    // the test relies on that position.
    for (const char* kind : {"Dagger", "Sword", "Buckler", "Darts"}) {
        give(hero, kind, 1);
    }
    const tUUID gun = map().createNewItem(kHeroCell, "Gun", 4, 0);
    const tUUID darts = map().createNewItem(kHeroCell, "Darts", 2, 0);
    const std::vector<tUUID> before = slots(hero);
    hero->pickUpItem(gun);
    EXPECT_EQ(slots(hero), before);
    EXPECT_TRUE(lies(gun, kHeroCell));
    EXPECT_EQ(amountOf(gun), 4) << "unchanged";
    // Exactly one line, so a refused pick-up must not also announce itself as picked up.
    EXPECT_EQ(messages(), std::vector<std::string>{"no room for Gun"});
    EXPECT_EQ(pickUpSounds(), 0);

    // Merging needs no free slot. The 2 darts join the one carried, giving 3, although the Gun was
    // refused just before.
    hero->pickUpItem(darts);
    EXPECT_FALSE(lies(darts, kHeroCell)) << "a stack still finds its place";
    EXPECT_EQ(amountOf(before[3]), 3);
}

TEST_F(ActorInventoryTest, OnlyAnItemLyingOnTheFloorIsPickedUp) {
    const tUUID dagger = give(hero, "Dagger");
    // The Dagger is in the inventory and the other identifier is unknown, so neither lies on the
    // floor. The two refused calls leave one assertion line between them.
    hero->pickUpItem(dagger);
    hero->pickUpItem(tUUID("no-such-item"));
    EXPECT_EQ(slots(hero), (std::vector<tUUID>{dagger, tUUID(), tUUID(), tUUID()}));
    EXPECT_EQ(log->count("[ASSERT] pickUpItem"), 1);
    EXPECT_TRUE(messages().empty());
}

TEST_F(ActorInventoryTest, SwappingPutsTheFloorItemInTheSlotOfTheOneLaidDown) {
    const tUUID a = give(hero, "Dagger");
    const tUUID b = give(hero, "Sword");
    const tUUID c = give(hero, "Buckler");
    hero->EquipItem(b, false);
    const tUUID lying = map().createNewItem(kHeroCell, "Gun", 4, 0);
    // With one argument SwapItem exchanges the held item for what lies at the actor's feet. The
    // Gun goes straight into slot 1, so c stays in slot 2; removing and then adding would have
    // closed the gap and put the Gun last.
    hero->SwapItem(b);
    EXPECT_EQ(slots(hero), (std::vector<tUUID>{a, lying, c, tUUID()}));
    EXPECT_TRUE(lies(b, kHeroCell));
    EXPECT_FALSE(hero->IsEquippedItem(b));
    // The exchange is told in one line, not as a separate putting down and picking up, and the
    // Sword comes off without a line of its own.
    EXPECT_EQ(messages(), std::vector<std::string>{"put down Sword and picked up Gun"});
    EXPECT_TRUE(stepUntil([this]() { return finished(); }));
}

TEST_F(ActorInventoryTest, SwappingWithNothingOrWithWhatIsNotHeldExchangesNothing) {
    const tUUID dagger = give(hero, "Dagger");
    // Nothing lies at the hero's feet, so he must keep the Dagger, and the action still has to
    // end.
    hero->SwapItem(dagger);
    EXPECT_TRUE(hero->hasItem(dagger));
    EXPECT_TRUE(stepUntil([this]() { return finished(); }));

    journal.entries.clear();
    const tUUID lying = map().createNewItem(kHeroCell, "Gun", 4, 0);
    // This Sword is in no slot, so there is none to receive the Gun. The Gun has to stay where it
    // is.
    hero->SwapItem(manager->CreateItem("Sword", 1, 0));
    EXPECT_TRUE(lies(lying, kHeroCell)) << "the floor item is not lost";
    EXPECT_EQ(log->count("[ASSERT] SwapItem"), 1);
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(stepUntil([this]() { return finished(); }));
}

// Until the item effects exist nothing takes these up; an unknown item never does. Either way the
// action must end, or the turn would never finish.
TEST_F(ActorInventoryTest, ThrowingShootingAndUsingEndTheActionWhenNothingCarriesThemOut) {
    const tUUID dagger = give(hero, "Dagger");
    hero->EquipItem(dagger, false);
    struct Case {
        const char* operation;
        std::function<void(const tUUID&)> act;
    };
    const std::vector<Case> cases = {
        {"ThrowItem", [this](const tUUID& item) { hero->ThrowItem(item); }},
        {"ShotMagicGun", [this](const tUUID& item) { hero->ShotMagicGun(item); }},
        {"UseItem", [this](const tUUID& item) { hero->UseItem(item, "DRINK"); }},
    };
    for (const Case& c : cases) {
        // Each operation gets an item the hero holds and an identifier that means nothing. Both
        // log one assertion, hence the count of 2 per operation.
        for (const tUUID& item : {dagger, tUUID("no-such-item")}) {
            SCOPED_TRACE(std::string(c.operation) + " " + item());
            // Clears the previous round's "done 0", so that each wait sees the end of its own
            // action.
            journal.entries.clear();
            c.act(item);
            EXPECT_TRUE(stepUntil([this]() { return finished(); }));
        }
        EXPECT_EQ(log->count(std::string("[ASSERT] ") + c.operation), 2);
    }
    EXPECT_FALSE(hero->IsEquippedItem(dagger)) << "a throw takes the item off";
    EXPECT_TRUE(messages().empty()) << "silently";
}

// --- Arriving on an item ---

class ArrivalTest : public FloorWorld {
protected:
    void SetUp() override {
        FloorWorld::SetUp();
        walker = place("Walker", {4, 10});
        holdTurnLoop();
    }

    // One step to the cell, as a whole action of the walker.
    void stepTo(const Vec2i& cell) {
        // Expects the walker's first ActionControl component to be the test's SteppingControl,
        // which lets the test set the next step by hand.
        auto* control = dynamic_cast<floortest::SteppingControl*>(
            walker->getComponents(ActorComponent::eComponentType::ActionControl).front());
        // The step is the difference between two positions, not a direction, so it can span more
        // than one cell: the tests go from (4, 10) to (4, 12) in one action.
        control->delta = positionOf(cell) - walker->getPosition();
        journal.entries.clear();
        // Restored before every step, so that energy spent on an earlier step cannot hold up this
        // one.
        walker->cureActionEnergy();
        walker->execAction();
        // A failed ASSERT in a helper leaves only the helper; the calling test records the failure
        // and goes on.
        ASSERT_TRUE(stepUntil([this]() { return journal.count("done 0") > 0; }));
        ASSERT_EQ(walker->GetCurrentIndex(), cell);
    }

    Actor* walker = nullptr;
};

// Picking up is announced even with outputLog off; that flag decides whether the "stepped onto"
// line appears when the item is left lying.
TEST_F(ArrivalTest, AStepOntoAnItemPicksItUpOrTellsOfItAsTheFlagsSay) {
    struct Case {
        bool pickUp;
        bool outputLog;
        bool pickedUp;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {true, false, true, {"picked up Sword"}},
        {false, true, false, {"stepped onto Sword"}},
        {false, false, false, {}},
    };
    Vec2i cell(4, 10);
    for (const Case& c : cases) {
        // Moves on two cells per case, to (4, 12), (4, 14) and (4, 16). A Sword left lying by one
        // case is therefore never on the cell where the next one lays its own.
        cell = cell + Vec2i(0, 2);
        // Messages pile up over the cases, so only the lines added after this point are compared.
        const size_t before = messages().size();
        const tUUID sword = map().createNewItem(cell, "Sword", 1, 0);
        walker->setPickUpItemEnabled(c.pickUp);
        walker->setOutputLogEnabled(c.outputLog);
        stepTo(cell);
        EXPECT_EQ(walker->hasItem(sword), c.pickedUp);
        tMapItemData lying;
        EXPECT_EQ(map().GetItem(lying, sword), !c.pickedUp);
        const std::vector<std::string> all = messages();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
                  c.messages);
    }
}

TEST_F(ArrivalTest, AStepOntoAnEmptyCellFindsNothing) {
    walker->setPickUpItemEnabled(true);
    // Lies two cells beyond the walker's goal. With picking up enabled, an item elsewhere on the
    // floor must not be taken.
    map().createNewItem(Vec2i(4, 14), "Sword", 1, 0);
    stepTo(Vec2i(4, 12));
    EXPECT_EQ(slots(walker), std::vector<tUUID>(4));
    EXPECT_TRUE(messages().empty());
}
