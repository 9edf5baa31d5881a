/*
 * Checks what the map draws on the field layer and on the minimap. The fixture loads the sprite
 * sheets and builds both parent nodes, a test draws its floor, and InitializeView then creates the
 * tiles, icons and items as child nodes. The tests find those nodes again by sprite frame,
 * position or name. Later changes are followed too: actors are redrawn by UpdateMiniMap or at the
 * end of a turn, while item icons come and go with their items.
 */
#include "Game/Object/Map.h"

#include "Engine/Assets/SpriteFrame.h"
#include "Engine/Scene/Sprite.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"
#include "Game/Random.h"
#include "game/floor/FloorWorld.h"
#include "game/items/ItemEffectsWorld.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

using actortest::attackToward;
using actortest::waitForInput;
using actortest::waitTurn;
using floortest::FloorWorld;

namespace {

using Position = std::pair<float, float>;

// Adds the frames to a cache shared by the whole process, from which sprites and frameOf look them
// up by name.
void loadSheet(const std::string& name) {
    const std::string base = "Texture/SpriteSheet/" + name;
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(base + ".plist", base + ".png");
}

// The name of the frame a sprite shows, among the floor's and the minimap's; empty for others.
std::string frameOf(const engine::Node* node) {
    // Null for a plain node, which then falls through to the empty name. Frames are compared by
    // identity with the cached ones, so a sheet that is not loaded gives no match.
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    for (const char* name : {"Map_Normal.png", "Map_Wall.png", "Map_Warp_1.png", "Map_Warp_2.png",
                             "Map_Warp_3.png", "Map_Warp_4.png", "MiniMap_Normal.png", "MiniMap_Goal.png",
                             "MiniMap_Item.png", "MiniMap_Player.png", "MiniMap_Enemy.png"}) {
        if (sprite && sprite->getSpriteFrame() &&
            sprite->getSpriteFrame() == engine::SpriteFrameCache::instance().getSpriteFrameByName(name)) {
            return name;
        }
    }
    return "";
}

Position positionOfNode(const engine::Node* node) {
    return {node->getPosition().x, node->getPosition().y};
}

// The field layer and the minimap as the in-game scene makes them, on a floor the test draws.
class MapViewTest : public FloorWorld {
protected:
    void SetUp() override {
        FloorWorld::SetUp();
        loadSheet("Maptip");
        loadSheet("ItemIcons");
        Map::ReseedMapRandom(5);
        field = engine::Node::create();
        scene->addChild(field, 1);
        miniMap = engine::Node::create();
        actorLayer = engine::Node::create();
        // The map looks the actors' layer up by this name, so it must be set before
        // InitializeView.
        miniMap->addChild(actorLayer, 4, "enemyLayer");
        scene->addChild(miniMap, 3);
    }

    // A floor of passages (no room cells, so nothing is placed on it) with a wall and the stairs.
    void quietFloor() {
        // Filling comes first because it overwrites the entire grid, including the wall and the
        // stairs.
        fillFloor(0);
        setTile(5, 5, 1);
        setTile(6, 5, 2);
    }
    void showFloor() { map().InitializeView(field, miniMap); }

    // The floor's tile sprites on the field layer.
    std::vector<engine::Node*> tiles() const {
        std::vector<engine::Node*> out;
        for (engine::Node* child : field->getChildren()) {
            // Matches at position 0 only, so this is a test for the prefix; a name starting with
            // \"MiniMap_\" does not pass.
            if (frameOf(child).rfind("Map_", 0) == 0) {
                out.push_back(child);
            }
        }
        return out;
    }
    engine::Node* tileAt(int column, int row) const {
        engine::ScreenPoint at;
        CalcIndexToPosition(at, Map::CellOf(column, row));
        for (engine::Node* tile : tiles()) {
            // Exact comparison of coordinates works because the expected point comes from the same
            // conversion that places cells on the field.
            if (tile->getPosition() == at) {
                return tile;
            }
        }
        return nullptr;
    }
    // The minimap's direct children drawn with the frame.
    std::vector<engine::Node*> miniMapIcons(const std::string& frame) const {
        std::vector<engine::Node*> out;
        // Looks at direct children only, so the actors' icons, which hang one level deeper on
        // their own layer, are not counted.
        for (engine::Node* child : miniMap->getChildren()) {
            if (frameOf(child) == frame) {
                out.push_back(child);
            }
        }
        return out;
    }
    static Position miniMapPosition(const Vec2i& cell) {
        // The division is done in integers before the cast, so odd rows lose their half point: row
        // 1 gives 9 / 2 = 4, not 4.5.
        return {static_cast<float>(11 * cell.x), static_cast<float>(9 * cell.y / 2)};
    }

    engine::Node* field = nullptr;
    engine::Node* miniMap = nullptr;
    engine::Node* actorLayer = nullptr;
};

} // namespace

TEST_F(MapViewTest, TheFloorIsDrawnWithinABorderOfWallsFourColumnsWideAndSixRowsHigh) {
    quietFloor();
    showFloor();
    // Every cell of the 26 × 50 view once, at its place.
    std::set<Position> expected;
    // The floor is 18 by 38 tiles. Four columns on either side make 26, and six rows above and
    // below make 50.
    for (int column = -4; column < 22; ++column) {
        for (int row = -6; row < 44; ++row) {
            engine::ScreenPoint at;
            CalcIndexToPosition(at, Map::CellOf(column, row));
            expected.insert({at.x, at.y});
        }
    }
    std::set<Position> drawn;
    for (const engine::Node* tile : tiles()) {
        drawn.insert(positionOfNode(tile));
    }
    // The set drops duplicates, so the count is needed to show that no place was drawn twice.
    EXPECT_EQ(tiles().size(), 26u * 50u);
    EXPECT_EQ(drawn, expected);

    struct Case {
        int column;
        int row;
        const char* frame;
        int z;
        const char* what;
    };
    // Walls are ordered by their cell row, which is twice the tile row plus one in odd columns:
    // row 43 in column 21 gives 87, and row 10 in column -1 gives 21. Flat tiles stay at 0,
    // beneath the walls.
    const std::vector<Case> cases = {
        {-4, -6, "Map_Wall.png", Map::CalcZOrder(-12), "view cell (0, 0)"},
        {21, 43, "Map_Wall.png", Map::CalcZOrder(87), "view cell (25, 49)"},
        {-1, 10, "Map_Wall.png", Map::CalcZOrder(21), "left of the floor, an odd column"},
        {0, 38, "Map_Wall.png", Map::CalcZOrder(76), "below the floor"},
        {5, 5, "Map_Wall.png", Map::CalcZOrder(11), "a wall of the floor"},
        {6, 5, "Map_Warp_1.png", 0, "the stairs"},
        {0, 0, "Map_Normal.png", 0, "a passage"},
        {17, 37, "Map_Normal.png", 0, "the last cell of the floor"},
    };
    for (const Case& c : cases) {
        const engine::Node* tile = tileAt(c.column, c.row);
        ASSERT_NE(tile, nullptr) << c.what;
        EXPECT_EQ(frameOf(tile), c.frame) << c.what;
        EXPECT_EQ(tile->getLocalZOrder(), c.z) << c.what;
    }
}

TEST_F(MapViewTest, TheStairsCycleThroughTheirFourFramesForEver) {
    quietFloor();
    showFloor();
    const engine::Node* stairs = tileAt(6, 5);
    ASSERT_NE(stairs, nullptr);
    std::vector<std::string> shown;
    for (int frame = 0; frame < 60; ++frame) { // 3 s at 20 frames a second, 4 frames a step
        stepFrames(1);
        // Samples on the second frame of each step, away from the moment the picture changes.
        // Sixty frames give 15 samples.
        if (frame % 4 == 1) {
            shown.push_back(frameOf(stairs));
        }
    }
    std::vector<std::string> expected;
    // Fifteen steps are three full cycles and three steps more, so an animation that stopped after
    // one cycle would fail.
    for (int step = 0; step < 15; ++step) {
        expected.push_back("Map_Warp_" + std::to_string(step % 4 + 1) + ".png");
    }
    EXPECT_EQ(shown, expected);
}

TEST_F(MapViewTest, AWallHidesWhatStandsBehindItAndNotWhatStandsBeforeIt) {
    quietFloor(); // the wall on tile (5, 5), cell (5, 11)
    showFloor();
    const tEnemyInitialData behindEntry{"Grunt", 5, 6, 0}; // cell (5, 13), the row above
    const tEnemyInitialData besideEntry{"Grunt", 6, 6, 0}; // cell (6, 12), up and to the right
    const tEnemyInitialData frontEntry{"Grunt", 5, 4, 0};  // cell (5, 9), the row below
    Actor* behind = map().spawnEnemy(&behindEntry);
    Actor* beside = map().spawnEnemy(&besideEntry);
    Actor* front = map().spawnEnemy(&frontEntry);
    const tUUID item = map().createNewItem({5, 13}, "Sword", 1, 0);
    tMapItemData lying;
    ASSERT_TRUE(map().GetItem(lying, item));
    ASSERT_TRUE(behind && beside && front && lying.node);

    // Fetched once all the nodes are on the layer. A later place in this list means drawn later,
    // and so on top.
    const std::vector<engine::Node*>& order = field->getChildrenInDrawOrder();
    const auto at = [&order](const engine::Node* node) {
        return std::find(order.begin(), order.end(), node) - order.begin();
    };
    const engine::Node* wall = tileAt(5, 5);
    // Rows count upwards on the screen, so a node in a higher row is farther away and must be
    // drawn before the wall.
    EXPECT_LT(at(behind), at(wall));
    EXPECT_LT(at(beside), at(wall));
    EXPECT_LT(at(lying.node), at(wall));
    EXPECT_GT(at(front), at(wall));
    // The flat tiles and the shadows lie under every wall, item and actor.
    for (const engine::Node* tile : tiles()) {
        if (frameOf(tile) != "Map_Wall.png") {
            // Comparing with one shadow is enough for the flat tiles, and the check after the loop
            // puts that shadow below an actor that is itself below the wall.
            EXPECT_LT(at(tile), at(front->GetShadowSprite()));
        }
    }
    EXPECT_LT(at(front->GetShadowSprite()), at(behind));
}

TEST_F(MapViewTest, ACellIsDrawnOnTheMinimapElevenPointsPerColumnAndNinePerTwoRows) {
    struct Case {
        Vec2i cell;
        Position at;
    };
    // Cell (17, 75) traces as 11 × 17 = 187 and 9 × 75 / 2 = 337, with the half cut off.
    for (const Case& c : {Case{{0, 0}, {0.0f, 0.0f}}, Case{{1, 1}, {11.0f, 4.0f}},
                          Case{{17, 75}, {187.0f, 337.0f}}, Case{{2, 4}, {22.0f, 18.0f}}}) {
        engine::Node* icon = engine::Node::create();
        map().convertTipToMiniMap(icon, c.cell.x, c.cell.y);
        EXPECT_EQ(positionOfNode(icon), c.at) << c.cell.x << ", " << c.cell.y;
        EXPECT_EQ(icon->getOpacity(), 127) << "the minimap opacity";
    }
}

TEST_F(MapViewTest, TheMinimapShowsEveryCellButTheWallsFromTheStart) {
    quietFloor();
    showFloor();
    // 18 columns of 11 give 198. The height is 38 rows of 9 plus half a row, 342 + 4.5, because
    // odd columns sit half a row higher.
    EXPECT_EQ(miniMap->getContentSize(), engine::Size(198.0f, 346.5f));
    std::set<Position> expected;
    for (int column = 0; column < Map::kColumns; ++column) {
        for (int row = 0; row < Map::kRows; ++row) {
            // The wall has no icon at all, while the stairs have one with a frame of their own,
            // checked below.
            if (!(column == 5 && row == 5) && !(column == 6 && row == 5)) {
                expected.insert(miniMapPosition(Map::CellOf(column, row)));
            }
        }
    }
    std::set<Position> cells;
    for (const engine::Node* icon : miniMapIcons("MiniMap_Normal.png")) {
        cells.insert(positionOfNode(icon));
        EXPECT_EQ(icon->getLocalZOrder(), 1);
    }
    EXPECT_EQ(cells, expected);
    // Catches a cell drawn twice, which the set of positions would hide.
    EXPECT_EQ(miniMapIcons("MiniMap_Normal.png").size(), expected.size());
    const std::vector<engine::Node*> goal = miniMapIcons("MiniMap_Goal.png");
    ASSERT_EQ(goal.size(), 1u);
    // The stairs on tile (6, 5) are cell (6, 10), since an even column adds nothing to the doubled
    // row.
    EXPECT_EQ(positionOfNode(goal.front()), miniMapPosition({6, 10}));
}

TEST_F(MapViewTest, ItemsAndActorsShowOnTheMinimapWhereTheyAre) {
    Actor* hero = place("Hero", {8, 36});
    showFloor(); // an all-room floor: items and enemies are placed
    ASSERT_FALSE(map().getItems().empty());
    for (const tMapItemData& lying : map().getItems()) {
        // An item's icon carries the item's identifier as its node name, which is also how it can
        // be found for removal.
        const engine::Node* icon = miniMap->getChildByName(lying.uuid());
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(frameOf(icon), "MiniMap_Item.png");
        EXPECT_EQ(icon->getLocalZOrder(), 2);
        EXPECT_EQ(positionOfNode(icon), miniMapPosition(lying.index));
    }

    map().UpdateMiniMap();
    std::vector<Actor*> actors;
    manager->GetAllActor(actors);
    ASSERT_GT(actors.size(), 1u);
    // A multiset keeps repeated entries, so a doubled icon makes the comparison fail.
    std::multiset<std::pair<std::string, Position>> expected;
    for (const Actor* actor : actors) {
        expected.insert({actor == hero ? "MiniMap_Player.png" : "MiniMap_Enemy.png",
                         miniMapPosition(actor->GetCurrentIndex())});
    }
    std::multiset<std::pair<std::string, Position>> shown;
    for (const engine::Node* icon : actorLayer->getChildren()) {
        shown.insert({frameOf(icon), positionOfNode(icon)});
        EXPECT_EQ(icon->getLocalZOrder(), 2);
    }
    EXPECT_EQ(shown, expected);
    map().UpdateMiniMap();
    EXPECT_EQ(actorLayer->getChildrenCount(), actors.size()) << "drawn afresh, not added to";

    const tUUID first = map().getItems().front().uuid;
    map().RemoveItem(first);
    EXPECT_EQ(miniMap->getChildByName(first()), nullptr);
    map().ClearItem();
    EXPECT_TRUE(miniMapIcons("MiniMap_Item.png").empty());
    // Clearing the items must take away their icons without emptying the minimap, where the
    // actors' layer is a child as well.
    EXPECT_EQ(actorLayer->getParent(), miniMap);
}

TEST_F(MapViewTest, OpacityZeroHidesCellsAndItemsAtOnceAndActorsFromTheNextTurnEnd) {
    quietFloor();
    Actor* hero = place("Hero", {2, 2});
    // The hero answers with a wait, so a turn can end without either further input or a move.
    control(hero)->fallback = waitTurn();
    place("Grunt", {8, 8});
    showFloor();
    map().createNewItem({4, 4}, "Sword", 1, 0);
    map().UpdateMiniMap();
    ASSERT_EQ(actorLayer->getChildrenCount(), 2u);

    manager->SetMiniMapOpacity(0);
    size_t hidden = 0;
    for (const engine::Node* child : miniMap->getChildren()) {
        // The new opacity goes to the direct children. The icons on the actors' layer keep the old
        // value until they are made again at the end of a turn.
        if (child != actorLayer) {
            EXPECT_EQ(child->getOpacity(), 0) << frameOf(child);
            ++hidden;
        }
    }
    // Also shows that the loop did meet the expected nodes and did not pass for want of children.
    EXPECT_EQ(hidden, miniMapIcons("MiniMap_Normal.png").size() + 2) << "the cells, the stairs and the item";
    for (const engine::Node* icon : actorLayer->getChildren()) {
        EXPECT_EQ(icon->getOpacity(), 127) << "until the turn ends";
    }

    // Sets the turn going; its end redraws the actors' icons with the opacity now stored.
    hero->RequestActionResponseEvent(0);
    ASSERT_TRUE(stepUntil([this]() { return turnsEnded > 0; }));
    ASSERT_EQ(actorLayer->getChildrenCount(), 2u);
    for (const engine::Node* icon : actorLayer->getChildren()) {
        EXPECT_EQ(icon->getOpacity(), 0);
    }
}

TEST_F(MapViewTest, LootOfADyingEnemyShowsAtOnceAndGoesWhenPickedUp) {
    quietFloor();
    Actor* hero = place("Hero", {4, 10});
    control(hero)->fallback = waitForInput();
    Actor* grunt = place("Grunt", {4, 12});
    // Subtracting all but one leaves the grunt with 1 HP, so a single hit kills it.
    grunt->UpdateParameterValue("HP", Actor::eParamOperator::Subtract, grunt->GetParameterValue("HP") - 1);
    showFloor();
    uint32_t seed = 1;
    // The body is empty on purpose: the header tries seeds until the first number is at least 0.8,
    // the range in which a death leaves loot.
    for (ReseedRandom(seed); GetRandom() < 0.8f; ReseedRandom(++seed)) {
    }
    // The search has already used up the first number, so the generator is wound back before the
    // fight.
    ReseedRandom(seed); // the death draws a drop

    std::vector<bool> iconAtDeath;
    const TSubscription deathSubscription =
        manager->ActorDestroyEvent.Subscribe([this, &iconAtDeath](const std::string&, const Vec2i&) {
            // Records the state at the moment of the event; checking after the turn could not tell
            // whether the icon was there in time.
            iconAtDeath.push_back(!map().getItems().empty() &&
                                  miniMap->getChildByName(map().getItems().back().uuid()) != nullptr);
        });
    control(hero)->answer(attackToward(eDirection::back));
    ASSERT_TRUE(stepUntil([this]() { return turnsEnded > 0; }));
    // One entry also means that exactly one death was reported.
    EXPECT_EQ(iconAtDeath, std::vector<bool>{true})
        << "the map drops its loot before others hear of the death";
    ASSERT_EQ(map().getItems().size(), 1u);
    const tMapItemData loot = map().getItems().front();
    EXPECT_EQ(loot.index, Vec2i(4, 12));
    const engine::Node* icon = miniMap->getChildByName(loot.uuid());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(positionOfNode(icon), miniMapPosition({4, 12}));

    // Picking up goes through the actor, and the map must drop both the item and its icon as a
    // result.
    hero->PickUpItem(loot.uuid);
    EXPECT_TRUE(map().getItems().empty());
    EXPECT_EQ(miniMap->getChildByName(loot.uuid()), nullptr);
    EXPECT_TRUE(miniMapIcons("MiniMap_Item.png").empty());
}

// Without its sheet the floor is left undrawn, with one line each for the floor and the minimap;
// the game goes on with its items and enemies.
TEST_F(MapViewTest, AMissingSheetDrawsNothingAndSaysSoOnce) {
    // Empties the cache that SetUp filled, then loads two sheets again without the one that holds
    // the floor tiles.
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    loadSheet("ItemIcons");
    loadSheet("InGameScene");
    Actor* hero = place("Hero", {8, 36});
    control(hero)->fallback = waitTurn();
    showFloor();
    std::vector<Actor*> actors;
    manager->GetAllActor(actors);
    EXPECT_TRUE(tiles().empty());
    // The hero was placed without a layer and is left out; each enemy brings two nodes. Six items
    // and five enemies would make 6 + 2 × 5 = 16.
    EXPECT_EQ(field->getChildrenCount(), map().getItems().size() + 2 * (actors.size() - 1))
        << "only the items, the enemies and their shadows";
    EXPECT_EQ(miniMap->getChildrenCount(), 1u) << "only the actors' layer";
    EXPECT_FALSE(map().getItems().empty());
    EXPECT_EQ(log->count("Map: the floor cannot be drawn, no sprite frame \"Map_Warp_1.png\""), 1);
    EXPECT_EQ(log->count("Map: the minimap cannot be drawn, no sprite frame \"MiniMap_Normal.png\""), 1);
    // The total of two rules out a further message about some other frame.
    EXPECT_EQ(log->count("cannot be drawn"), 2);

    // A turn end and the clearing below both touch the minimap again, which must neither draw
    // actors nor repeat the messages.
    hero->RequestActionResponseEvent(0);
    ASSERT_TRUE(stepUntil([this]() { return turnsEnded > 0; }));
    EXPECT_EQ(actorLayer->getChildrenCount(), 0u);
    map().ClearItem();
    EXPECT_EQ(log->count("cannot be drawn"), 2);
}

TEST_F(MapViewTest, AMinimapWithoutAnActorLayerGetsOne) {
    quietFloor();
    place("Hero", {2, 2});
    // Undoes the fixture's layer before the map sees the minimap, so the map has to make one
    // itself.
    actorLayer->removeFromParent();
    showFloor();
    map().UpdateMiniMap();
    // The second update must reuse the layer made earlier: one icon for the one actor, and one log
    // line.
    map().UpdateMiniMap();
    engine::Node* made = miniMap->getChildByName("enemyLayer");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getLocalZOrder(), 4);
    EXPECT_EQ(made->getChildrenCount(), 1u);
    EXPECT_EQ(log->count("Map: the minimap has no \"enemyLayer\""), 1);
}

namespace {

// The item-effects world with the minimap of the in-game scene.
class ThrownItemOnTheMinimapTest : public itemtest::ItemEffectsWorld {
protected:
    void SetUp() override {
        ItemEffectsWorld::SetUp();
        loadSheet("Maptip");
        miniMap = engine::Node::create();
        miniMap->addChild(engine::Node::create(), 4, "enemyLayer");
        scene->addChild(miniMap, 3);
        // Runs after the sheets are loaded and the actors' layer is in place, because the map
        // draws the minimap within this call.
        map().InitializeView(layer, miniMap);
    }
    engine::Node* miniMap = nullptr;
};

} // namespace

TEST_F(ThrownItemOnTheMinimapTest, AThrownItemShowsWhereItLandedOnceTheTurnEnds) {
    const tUUID rock = give(hero, "Rock");
    ASSERT_TRUE(throwItem(rock));
    tMapItemData lying;
    ASSERT_TRUE(map().GetItem(lying, rock));
    // The landing cell is worked out from the item's entry on the map, so the test does not depend
    // on how far the throw goes.
    const Vec2i landed = Map::CellOfItem(lying);
    ASSERT_NE(landed, kHeroCell) << "it flew";
    const engine::Node* icon = miniMap->getChildByName(rock());
    ASSERT_NE(icon, nullptr);
    // The formula from MapViewTest is written out here because this fixture does not derive from
    // it. The integer division again drops the half point.
    EXPECT_EQ(icon->getPosition(),
              engine::ScreenPoint(static_cast<float>(11 * landed.x), static_cast<float>(9 * landed.y / 2)));
}
