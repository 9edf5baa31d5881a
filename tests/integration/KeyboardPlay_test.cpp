// The game played from the keyboard alone, through key events on the headless runtime: the splash
// and the title, a floor walked, fought, looted and left, and Esc closing what is open, topmost first.
#include "Engine/Input/Key.h"
#include "Engine/Runtime/Runtime.h"
#include "Game/GameFunctions.h"
#include "Game/Object/Map.h"
#include "Game/Scene/GameApplication.h"
#include "Game/Scene/SplashScene.h"
#include "Game/Scene/TitleScene.h"
#include "Game/Widget/WItemCommandMenu.h"
#include "Game/Widget/WLicenseWindow.h"
#include "Game/Widget/WLogWindow.h"
#include "Game/Widget/WModalDialog.h"
#include "Game/Widget/WOptionWindow.h"
#include "integration/RunWorld.h"

#include <map>

using engine::Key;

namespace {

class KeyboardPlayTest : public runtest::RunWorld {
protected:
    void hitKey(Key key) {
        engine::KeyPress press;
        press.key = key;
        engine::Runtime::instance().injectKeyPressed(press);
        stepFrames(1);
        engine::Runtime::instance().injectKeyReleased(key);
        stepFrames(1);
    }
    // The letter for the way from the player's cell to a neighbouring one.
    Key letterToward(const Vec2i& neighbour) const {
        static const std::map<eDirection, Key> letters = {
            {eDirection::left_back, Key::Q},  {eDirection::back, Key::W},  {eDirection::right_back, Key::E},
            {eDirection::left_front, Key::A}, {eDirection::front, Key::S}, {eDirection::right_front, Key::D},
        };
        const auto found = letters.find(CalcDirection(neighbour.x - cell().x, neighbour.y - cell().y));
        return found == letters.end() ? Key::Unknown : found->second;
    }
    void stepToward(const Vec2i& neighbour) {
        const Key key = letterToward(neighbour);
        ASSERT_NE(key, Key::Unknown);
        hitKey(key);
    }
    void enterDungeonByKeys() {
        engine::Runtime::instance().launch(std::make_unique<GameApplication>());
        ASSERT_NE(running<SplashScene>(), nullptr);
        stepSeconds(0.6);
        hitKey(Key::Space);
        ASSERT_TRUE(stepUntil([this]() { return running<TitleScene>() != nullptr; }, 2.0));
        stepSeconds(0.6);
        hitKey(Key::Enter);
        ASSERT_TRUE(stepUntil([this]() { return dungeon() != nullptr; }, 2.0));
        ASSERT_TRUE(waitForPlay());
        clearEnemies();
    }
};

TEST_F(KeyboardPlayTest, AFloorPlayedByKeysAloneWalksFightsLootsAndGoesDown) {
    enterDungeonByKeys();

    const Vec2i walkTo = freeNeighbour(cell());
    ASSERT_NE(walkTo, cell());
    stepToward(walkTo);
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_EQ(cell(), walkTo);

    const Vec2i enemyCell = freeNeighbour(cell());
    Actor* enemy = enemyAt("StoneGolem", enemyCell);
    ASSERT_NE(enemy, nullptr);
    const float hp = enemy->GetParameterValue("HP");
    stepToward(enemyCell);
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_EQ(cell(), walkTo) << "a step toward an enemy strikes it";
    EXPECT_LT(enemy->GetParameterValue("HP"), hp);
    clearEnemies();

    const Vec2i lootCell = freeNeighbour(cell());
    const tUUID potion = manager()->GetMapInstance()->createNewItem(lootCell, "3001", 1, 0);
    stepToward(lootCell);
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_TRUE(player()->hasItem(potion)) << "stepped on, it is picked up";

    const Vec2i stairs = stairsCell();
    teleport(player(), freeNeighbour(stairs));
    stepToward(stairs);
    ASSERT_TRUE(stepUntil([this]() { return onScreen<WModalDialog>() != nullptr; }));
    hitKey(Key::N);
    EXPECT_EQ(onScreen<WModalDialog>(), nullptr);
    ASSERT_TRUE(stepUntilIdle());
    hitKey(Key::Greater);
    ASSERT_NE(onScreen<WModalDialog>(), nullptr) << "> on the stairs asks again";
    hitKey(Key::Y);
    ASSERT_TRUE(stepUntil([this]() { return manager()->GetCurrentFloor() == 2; }, 3.0));
    ASSERT_TRUE(waitForPlay());
    const Vec2i next = freeNeighbour(cell());
    stepToward(next);
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_EQ(cell(), next) << "the player plays on on floor 2";
}

TEST_F(KeyboardPlayTest, EscClosesTheTopmostWindowFirstAndWithNothingOpenOpensTheOptions) {
    enterDungeonByKeys();
    hitKey(Key::O);
    WOptionWindow* options = onScreen<WOptionWindow>();
    ASSERT_NE(options, nullptr);
    const engine::Size size = options->getLicenseRow()->getContentSize();
    tap(options->getLicenseRow()->convertToWorldSpace(
        engine::ScreenPoint(size.width / 2.0f, size.height / 2.0f)));
    ASSERT_NE(onScreen<WLicenseWindow>(), nullptr);
    hitKey(Key::Escape);
    EXPECT_EQ(onScreen<WLicenseWindow>(), nullptr);
    EXPECT_NE(onScreen<WOptionWindow>(), nullptr);
    hitKey(Key::Escape);
    EXPECT_EQ(onScreen<WOptionWindow>(), nullptr);
    hitKey(Key::Escape);
    EXPECT_NE(onScreen<WOptionWindow>(), nullptr) << "Esc with nothing open opens the options";
    hitKey(Key::Escape);
    EXPECT_EQ(onScreen<WOptionWindow>(), nullptr);

    hitKey(Key::L);
    ASSERT_NE(onScreen<WLogWindow>(), nullptr);
    hitKey(Key::Escape);
    EXPECT_EQ(onScreen<WLogWindow>(), nullptr);

    const tUUID potion = manager()->GetMapInstance()->createNewItem(cell(), "3001", 1, 0);
    hitKey(Key::G);
    ASSERT_NE(onScreen<WItemCommandMenu>(), nullptr);
    hitKey(Key::Escape);
    EXPECT_EQ(onScreen<WItemCommandMenu>(), nullptr);
    EXPECT_FALSE(player()->hasItem(potion));

    teleport(player(), stairsCell());
    hitKey(Key::Enter);
    ASSERT_NE(onScreen<WModalDialog>(), nullptr);
    hitKey(Key::Escape);
    EXPECT_EQ(onScreen<WModalDialog>(), nullptr) << "Esc turns the question down";
    stepFrames(5);
    EXPECT_EQ(manager()->GetCurrentFloor(), 1);
    EXPECT_EQ(onScreen<WOptionWindow>(), nullptr);
}

TEST_F(KeyboardPlayTest, TheMapViewTakesEveryKeyUntilEscOrMAgain) {
    enterDungeonByKeys();
    engine::Node* miniMap = dungeon()->getMiniMapLayer();
    for (const Key closing : {Key::Escape, Key::M}) {
        hitKey(Key::M);
        ASSERT_EQ(miniMap->getLocalZOrder(), InGameScene::kMapViewZOrder);
        const Vec2i from = cell();
        stepToward(freeNeighbour(from));
        stepSeconds(1.0);
        EXPECT_EQ(cell(), from) << "no walking under the map";
        EXPECT_EQ(miniMap->getLocalZOrder(), InGameScene::kMapViewZOrder);
        hitKey(closing);
        EXPECT_EQ(miniMap->getLocalZOrder(), InGameScene::kMiniMapZOrder);
    }
}

TEST_F(KeyboardPlayTest, TThrowsTheDartsCarried) {
    enterDungeonByKeys();
    hitKey(Key::T);
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_EQ(manager()->GetTurnNumber(), 1) << "no darts, no throw";
    const tUUID darts = manager()->CreateItem("8001", 3, 0);
    player()->AddItem(darts);
    hitKey(Key::T);
    ASSERT_TRUE(stepUntilIdle());
    tItemObjectData stack;
    ASSERT_TRUE(manager()->GetItem(stack, darts));
    EXPECT_EQ(stack.amount, 2);
}

} // namespace
