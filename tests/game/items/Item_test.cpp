/*
 * Checks the node that shows an item: its icon, its place on the map grid, the cell it comes to
 * rest on after a fall, and its flight animation. Some tests create a node directly from a
 * registered item, others let the floor create it together with the item and then fetch it by id.
 * The landing tests lay out tiles and other items around a cell and compare the chosen cell with a
 * fixed search order.
 */
#include "Game/Object/Item.h"

#include "Engine/Assets/SpriteFrame.h"
#include "Game/Object/GameManager.h"
#include "Game/Object/Map.h"
#include "game/items/ItemEffectsWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using itemtest::ItemEffectsWorld;

namespace {

using ItemTest = ItemEffectsWorld;

// Gives the cache's own pointer, so the tests compare frames by identity.
engine::SpriteFrame* frame(const std::string& name) {
    return engine::SpriteFrameCache::instance().getSpriteFrameByName(name);
}

} // namespace

TEST_F(ItemTest, ANodeShowsTheIconOfTheItemsType) {
    Item* node = Item::create(manager->CreateItem("Darts", 3, 0));
    ASSERT_NE(node, nullptr);
    // Without this, a frame missing from the cache could make the next comparison pass as null
    // against null.
    ASSERT_NE(frame("ItemIcon_Darts_S.png"), nullptr);
    EXPECT_EQ(node->getIconSprite()->getSpriteFrame(), frame("ItemIcon_Darts_S.png"));
    EXPECT_EQ(node->getContentSize(), node->getIconSprite()->getContentSize());
    EXPECT_EQ(node->getAnchorPoint(), engine::ScreenPoint(0.5f, 0.5f));
    EXPECT_EQ(node->getIconSprite()->getPosition(),
              engine::ScreenPoint(node->getContentSize().width / 2, node->getContentSize().height / 2));

    // The first id was never registered; the second belongs to a registered item whose type has no
    // icon. Each must fail and log one assertion, hence the count of 2 below.
    for (const tUUID& unknown : {tUUID("no-such-item"), manager->CreateItem("Relic", 1, 0)}) {
        EXPECT_EQ(Item::create(unknown), nullptr) << "no kind or no type: nothing to show";
    }
    EXPECT_EQ(log->count("[ASSERT] Item::init"), 2);
}

TEST_F(ItemTest, ANodeKnowsTheCellUnderItAndDrawsAboveTheFloorOfItsRow) {
    Item* node = Item::create(manager->CreateItem("Rock", 1, 0));
    ASSERT_NE(node, nullptr);
    for (const Vec2i& cell : {Vec2i(3, 7), Vec2i(0, 0), Vec2i(17, 75)}) {
        // The offset puts the node away from the cell's centre, so the lookup has to find the cell
        // that contains the point, not match an exact position.
        node->setPosition(positionOf(cell) + engine::ScreenPoint(10.0f, -5.0f));
        EXPECT_EQ(node->GetCurrentPosIndex(), cell);
        EXPECT_EQ(node->getLocalZOrder(), Map::CalcZOrder(cell.y) + 3);
    }
}

// Items are found by the cell under their node once the floor has a view, so a moved item is found
// where it went; an item without a node is found where it was put.
TEST_F(ItemTest, TheFloorShowsItsItemsAndFindsThemUnderTheirNodes) {
    const tUUID rock = map().createNewItem(Vec2i(4, 10), "Rock", 1, 0);
    Item* node = nodeOf(rock);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getParent(), layer);
    EXPECT_EQ(node->getPosition(), positionOf(Vec2i(4, 10)));

    // Only the node is moved; the floor is not told. The lookup by cell must follow it from (4,
    // 10) to (6, 12).
    node->setPosition(positionOf(Vec2i(6, 12)));
    tMapItemData found;
    EXPECT_FALSE(map().GetItem(found, Vec2i(4, 10)));
    ASSERT_TRUE(map().GetItem(found, Vec2i(6, 12)));
    EXPECT_EQ(found.uuid, rock);

    const tUUID relic = map().createNewItem(Vec2i(4, 10), "Relic", 1, 0);
    EXPECT_EQ(nodeOf(relic), nullptr) << "a type no table shows";
    ASSERT_TRUE(map().GetItem(found, Vec2i(4, 10)));
    EXPECT_EQ(found.uuid, relic) << "lies unseen where it was put";

    // The reference keeps the node alive after the floor lets go of it, so its parent can still be
    // read.
    const engine::Ref<Item> kept = node;
    map().RemoveItem(rock);
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(amountOf(rock), 1) << "the live item stays";
    const tUUID potion = map().createNewItem(Vec2i(5, 5), "Potion", 1, 0);
    const engine::Ref<Item> potionNode = nodeOf(potion);
    // Unlike RemoveItem above, clearing the floor also takes the items out of the registry, so the
    // potion's amount reads -1 while the rock's stayed 1.
    map().ClearItem();
    EXPECT_EQ(potionNode->getParent(), nullptr);
    EXPECT_TRUE(layer->getChildren().empty());
    EXPECT_EQ(amountOf(potion), -1);
}

// Each case blocks some cells around the origin with items, stairs or walls and expects the first
// cell left in the search order. For example, with the origin and (9, 21) walled, the next
// candidate is (9, 19).
TEST_F(ItemTest, AFallenItemRestsOnTheFirstFreePlainCellNearby) {
    const Vec2i origin(8, 20);
    struct Case {
        const char* name;
        std::vector<Vec2i> items;  // other items lying around
        std::vector<Vec2i> stairs; // stairs tiles
        std::vector<Vec2i> walls;
        Vec2i expected;
    };
    // The list is in search order, and the expected cells depend on it: the origin, then the 6
    // cells around it, then the 12 of the next ring. Rows are staggered, so the neighbour straight
    // above or below differs by 2 in y and a diagonal one by 1 in both x and y.
    std::vector<Vec2i> allNineteen;
    for (const Vec2i& offset :
         {Vec2i(0, 0), Vec2i(1, 1), Vec2i(1, -1), Vec2i(0, -2), Vec2i(-1, -1), Vec2i(-1, 1), Vec2i(0, 2),
          Vec2i(2, 2), Vec2i(2, 0), Vec2i(2, -2), Vec2i(1, -3), Vec2i(0, -4), Vec2i(-1, -3), Vec2i(-2, -2),
          Vec2i(-2, 0), Vec2i(-2, 2), Vec2i(-1, 3), Vec2i(0, 4), Vec2i(1, 3)}) {
        allNineteen.push_back(origin + offset);
    }
    const std::vector<Vec2i> neighbourhood(allNineteen.begin(), allNineteen.begin() + 7);
    // Leaves only the last offset, (1, 3), free, which from (8, 20) is (9, 23).
    const std::vector<Vec2i> allButLast(allNineteen.begin(), allNineteen.end() - 1);
    const std::vector<Case> cases = {
        {"free", {}, {}, {}, origin},
        {"taken", {origin}, {}, {}, Vec2i(9, 21)},
        {"stairs", {}, {origin}, {}, Vec2i(9, 21)},
        {"walled", {}, {}, {origin, Vec2i(9, 21)}, Vec2i(9, 19)},
        {"two steps away",
         allNineteen.size() > 7 ? std::vector<Vec2i>(allNineteen.begin(), allNineteen.begin() + 7)
                                : std::vector<Vec2i>(),
         {},
         {},
         Vec2i(10, 22)},
        {"the last of nineteen", allButLast, {}, {}, Vec2i(9, 23)},
        {"none", allNineteen, {}, {}, Item::kNoLandingCell},
        {"stairs all around", {}, allNineteen, {}, Item::kNoLandingCell},
    };
    // This item stays on the origin through all the cases, so the "free" case also shows that it
    // does not block its own cell.
    const tUUID thrown = map().createNewItem(origin, "Rock", 1, 0);
    Item* node = nodeOf(thrown);
    ASSERT_NE(node, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts plain floor back, so stairs and walls of the previous case do not carry over.
        fillFloor(3);
        for (const Vec2i& cell : c.stairs) {
            // Tiles are stored with two map rows to one tile row: cell (8, 20) is tile (8, 10),
            // and (9, 21) is tile (9, 10).
            setTile(cell.x, cell.y / 2, 2);
        }
        for (const Vec2i& cell : c.walls) {
            setTile(cell.x, cell.y / 2, 1);
        }
        std::vector<tUUID> others;
        for (const Vec2i& cell : c.items) {
            others.push_back(map().createNewItem(cell, "Potion", 1, 0));
        }
        EXPECT_EQ(node->getDropDownPosIndex(origin), c.expected);
        // The others leave the floor before the next case, or their cells would still count as
        // taken.
        for (const tUUID& other : others) {
            map().RemoveItem(other);
        }
    }
    dummy(origin);
    fillFloor(3);
    EXPECT_EQ(node->getDropDownPosIndex(origin), origin) << "the item itself and actors do not block";
}

// Below the floor's first row there is no floor, though y / 2 of y = −1 names row 0.
TEST_F(ItemTest, NoItemFallsOffTheFloorsEdge) {
    const tUUID thrown = map().createNewItem(Vec2i(0, 0), "Rock", 1, 0);
    map().createNewItem(Vec2i(0, 0), "Potion", 1, 0);
    map().createNewItem(Vec2i(1, 1), "Potion", 1, 0);
    // (0, 0) and (1, 1) hold potions; (1, -1), (0, -2), (-1, -1) and (-1, 1) lie outside the map;
    // so the seventh candidate, (0, 2), is the first that will do.
    EXPECT_EQ(nodeOf(thrown)->getDropDownPosIndex(Vec2i(0, 0)), Vec2i(0, 2));
}

TEST_F(ItemTest, TheIconAnimatesInFlightAndComesBackAfter) {
    Item* node = Item::create(manager->CreateItem("Darts", 1, 0));
    ASSERT_NE(node, nullptr);
    scene->addChild(node);
    node->StartAnimation("DartsLF");
    stepFrames(1);
    EXPECT_EQ(node->getIconSprite()->getNumberOfRunningActions(), 1u);
    const engine::SpriteFrame* shown = node->getIconSprite()->getSpriteFrame();
    // Either frame of the animation will do, so the test does not depend on how far one step
    // advances it.
    EXPECT_TRUE(shown == frame("Darts_LF_1.png") || shown == frame("Darts_LF_2.png"));
    node->StartAnimation("NoSuchAnimation");
    EXPECT_EQ(log->count("[ASSERT] StartAnimation: no animation \"NoSuchAnimation\""), 1);
    EXPECT_EQ(node->getIconSprite()->getNumberOfRunningActions(), 1u) << "the running one goes on";
    // Resetting has to do two things: stop the running animation, which would otherwise go on
    // changing the frame, and put the type's icon back.
    node->ResetIcon();
    EXPECT_EQ(node->getIconSprite()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getIconSprite()->getSpriteFrame(), frame("ItemIcon_Darts_S.png"));
}
