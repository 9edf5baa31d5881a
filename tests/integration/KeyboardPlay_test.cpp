// The game played from the keyboard alone, through key events on the headless runtime: the splash
// and the title, a floor walked, fought, looted and left, and Esc closing what is open, topmost first.
#include "Engine/Input/Key.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Label.h"
#include "Game/GameFunctions.h"
#include "Game/Object/Map.h"
#include "Game/Scene/GameApplication.h"
#include "Game/Scene/SplashScene.h"
#include "Game/Scene/TitleScene.h"
#include "Game/Widget/WInventory.h"
#include "Game/Widget/WInventoryList.h"
#include "Game/Widget/WItemCommandMenu.h"
#include "Game/Widget/WLicenseWindow.h"
#include "Game/Widget/WLogWindow.h"
#include "Game/Widget/WModalDialog.h"
#include "Game/Widget/WOptionWindow.h"
#include "integration/RunWorld.h"

#include <algorithm>
#include <map>

using engine::Key;

namespace {

// Turns key strokes into what a player means by them: a step to a cell, a slot in the drawer, a
// command in a menu. The helpers read the target's place from the game's state and then reach it
// by keys.
class KeyboardPlayTest : public runtest::RunWorld {
protected:
    // The release gets a frame of its own, so that hitting the same key twice counts as two
    // presses and not as one key held down. A hit therefore takes two frames.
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
        // The offset from the player's cell picks the direction. One that is not among the six in
        // the table gives Unknown, which stepToward refuses before any key is sent.
        const auto found = letters.find(CalcDirection(neighbour.x - cell().x, neighbour.y - cell().y));
        return found == letters.end() ? Key::Unknown : found->second;
    }
    void stepToward(const Vec2i& neighbour) {
        const Key key = letterToward(neighbour);
        ASSERT_NE(key, Key::Unknown);
        hitKey(key);
    }
    // Opens the drawer and walks its highlight to the slot of that item: Page Down to its page,
    // then right and down from the page's first slot, which the first move shows.
    void highlightInDrawer(const tUUID& item) {
        std::vector<tUUID> slots;
        player()->GetAllItemIds(slots);
        const auto found = std::find(slots.begin(), slots.end(), item);
        ASSERT_NE(found, slots.end());
        // The place in the player's item list is taken as the slot number; the assertion at the
        // end would show it if the drawer ordered its items differently.
        const int slot = static_cast<int>(found - slots.begin());
        hitKey(Key::I);
        stepSeconds(0.3);
        ASSERT_FALSE(onScreen<WInventory>()->isClosed());
        // One Page Down is enough because the drawer has two pages.
        if (slot >= WInventoryList::kItemsPerPage) {
            hitKey(Key::PageDown);
        }
        hitKey(Key::Right); // shows the highlight on the page's first slot
        // With twelve slots to a page in four columns, slot 21 is 9 on its page: one step right (9
        // % 4) and two down (9 / 4).
        const int onPage = slot % WInventoryList::kItemsPerPage;
        for (int i = 0; i < onPage % WInventoryList::kColumns; ++i) {
            hitKey(Key::Right);
        }
        for (int i = 0; i < onPage / WInventoryList::kColumns; ++i) {
            hitKey(Key::Down);
        }
        ASSERT_EQ(onScreen<WInventory>()->getList()->getHighlightedIndex(), slot);
    }
    // Moves the open menu's highlight from the top down to the command and chooses it with Enter.
    void chooseInMenu(const std::string& command) {
        WItemCommandMenu* menu = onScreen<WItemCommandMenu>();
        ASSERT_NE(menu, nullptr);
        const std::vector<std::string>& shown = menu->getShownCommands();
        const auto found = std::find(shown.begin(), shown.end(), command);
        ASSERT_NE(found, shown.end()) << command;
        // The number of Down presses is counted from the top entry, so the highlight has to start
        // there.
        EXPECT_EQ(menu->getHighlightedIndex(), 0);
        // One Down for each command above the wanted one: none for the first, two for the third.
        for (auto at = shown.begin(); at != found; ++at) {
            hitKey(Key::Down);
        }
        ASSERT_EQ(menu->getHighlightedIndex(), found - shown.begin());
        hitKey(Key::Enter);
    }
    // Goes from launch through splash and title into play. It stops at the first screen that fails
    // to appear, so that a key is not sent to the wrong scene.
    void enterDungeonByKeys() {
        engine::Runtime::instance().launch(std::make_unique<GameApplication>());
        ASSERT_NE(running<SplashScene>(), nullptr);
        // The scene is given some time to run before the key is sent; the same is done on the
        // title.
        stepSeconds(0.6);
        hitKey(Key::Space);
        ASSERT_TRUE(stepUntil([this]() { return running<TitleScene>() != nullptr; }, 2.0));
        stepSeconds(0.6);
        hitKey(Key::Enter);
        ASSERT_TRUE(stepUntil([this]() { return dungeon() != nullptr; }, 2.0));
        // The dungeon scene exists before play starts, so the enemies are cleared only after the
        // wait.
        ASSERT_TRUE(waitForPlay());
        clearEnemies();
    }
};

TEST_F(KeyboardPlayTest, AFloorPlayedByKeysAloneWalksFightsLootsAndGoesDown) {
    enterDungeonByKeys();

    const Vec2i walkTo = freeNeighbour(cell());
    // A neighbour equal to the player's own cell would leave no direction to step in.
    ASSERT_NE(walkTo, cell());
    stepToward(walkTo);
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_EQ(cell(), walkTo);

    // Asked for again after the walk, because the neighbours are now those of the new cell.
    const Vec2i enemyCell = freeNeighbour(cell());
    Actor* enemy = enemyAt("StoneGolem", enemyCell);
    ASSERT_NE(enemy, nullptr);
    const float hp = enemy->GetParameterValue("HP");
    stepToward(enemyCell);
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_EQ(cell(), walkTo) << "a step toward an enemy strikes it";
    EXPECT_LT(enemy->GetParameterValue("HP"), hp);
    // The golem goes away here, so that it cannot act during the looting and drinking that follow.
    clearEnemies();

    const Vec2i lootCell = freeNeighbour(cell());
    const tUUID potion = manager()->GetMapInstance()->createNewItem(lootCell, "3001", 1, 0);
    stepToward(lootCell);
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_TRUE(player()->hasItem(potion)) << "stepped on, it is picked up";

    const float fullHp = player()->GetParameterValue("HP");
    // Leaves exactly 1 HP, as 100 - (100 - 1) = 1, so that the potion has something to heal and
    // the check below can ask for more than 1.
    player()->UpdateParameterValue("HP", Actor::eParamOperator::Subtract, fullHp - 1.0f);
    highlightInDrawer(potion);
    hitKey(Key::Enter); // the highlighted item's menu
    chooseInMenu("DRINK");
    stepSeconds(0.4); // the drawer slides shut before the command goes out
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_TRUE(onScreen<WInventory>()->isClosed());
    EXPECT_FALSE(player()->hasItem(potion)) << "drunk";
    EXPECT_GT(player()->GetParameterValue("HP"), 1.0f) << "and it healed";

    const Vec2i stairs = stairsCell();
    // The player is set beside the stairs and not on them, because it is the step onto them that
    // must bring up the question.
    teleport(player(), freeNeighbour(stairs));
    stepToward(stairs);
    // The question comes at the end of the step, some frames after the key.
    ASSERT_TRUE(stepUntil([this]() { return onScreen<WModalDialog>() != nullptr; }));
    hitKey(Key::N);
    EXPECT_EQ(onScreen<WModalDialog>(), nullptr);
    // The refused question has to be over and the turn loop waiting before the next key can count.
    ASSERT_TRUE(stepUntilIdle());
    hitKey(Key::Greater);
    ASSERT_NE(onScreen<WModalDialog>(), nullptr) << "> on the stairs asks again";
    hitKey(Key::Y);
    // Changing floors takes longer than a frame, hence the limit of three seconds.
    ASSERT_TRUE(stepUntil([this]() { return manager()->GetCurrentFloor() == 2; }, 3.0));
    ASSERT_TRUE(waitForPlay());
    // The cell is read anew, since the player now stands on another floor.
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
    // The licence row is opened by touch; what this test is after is the closing by key.
    tap(options->getLicenseRow()->convertToWorldSpace(
        engine::ScreenPoint(size.width / 2.0f, size.height / 2.0f)));
    ASSERT_NE(onScreen<WLicenseWindow>(), nullptr);
    // Two windows lie on each other here, and one Escape may take away just the upper one.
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

    // The foot menu needs an item in the player's cell. Escape must leave it there, which the
    // check on the player's items confirms.
    const tUUID potion = manager()->GetMapInstance()->createNewItem(cell(), "3001", 1, 0);
    hitKey(Key::G);
    ASSERT_NE(onScreen<WItemCommandMenu>(), nullptr);
    hitKey(Key::Escape);
    EXPECT_EQ(onScreen<WItemCommandMenu>(), nullptr);
    EXPECT_FALSE(player()->hasItem(potion));

    // The player is placed on the stairs without a step, so Enter is what asks the question.
    teleport(player(), stairsCell());
    hitKey(Key::Enter);
    ASSERT_NE(onScreen<WModalDialog>(), nullptr);
    hitKey(Key::Escape);
    EXPECT_EQ(onScreen<WModalDialog>(), nullptr) << "Esc turns the question down";
    // A few frames give a floor change or another window the chance to appear, had the same Escape
    // set one off.
    stepFrames(5);
    EXPECT_EQ(manager()->GetCurrentFloor(), 1);
    EXPECT_EQ(onScreen<WOptionWindow>(), nullptr);
}

TEST_F(KeyboardPlayTest, TheOpenDrawerTakesTheKeysAndEscClosesWhatLiesOverItFirst) {
    enterDungeonByKeys();
    WInventory* drawer = onScreen<WInventory>();
    WInventoryList* list = drawer->getList();
    hitKey(Key::I);
    stepSeconds(0.3);
    ASSERT_FALSE(drawer->isClosed());
    const Vec2i from = cell();
    // With the drawer shut, S is a step on the floor. Here it goes to the list, where the first
    // move shows the highlight on slot 0 without moving it.
    hitKey(Key::S);
    hitKey(Key::Space);
    stepSeconds(1.0);
    EXPECT_EQ(cell(), from) << "the player does not walk under the open drawer";
    EXPECT_EQ(manager()->GetTurnNumber(), 1);
    EXPECT_EQ(list->getHighlightedIndex(), 0) << "the first move shows the highlight";
    // D moves from 0 to 1, and the three Downs go to 5, then 9, and then nowhere, as 9 is in the
    // last of three rows.
    hitKey(Key::D);
    hitKey(Key::Down);
    hitKey(Key::Down);
    hitKey(Key::Down);
    EXPECT_EQ(list->getHighlightedIndex(), 9) << "it stops at the bottom row";
    // The highlight keeps its place on the page: 9 + 12 = 21. Pages count from 0 in the list but
    // from 1 on the label.
    hitKey(Key::PageDown);
    EXPECT_EQ(list->getCurrentPage(), 1);
    EXPECT_EQ(drawer->getPageLabel()->getString(), "2/2");
    EXPECT_EQ(list->getHighlightedIndex(), 21);
    // On the last page a further Page Down changes nothing.
    hitKey(Key::PageDown);
    EXPECT_EQ(list->getCurrentPage(), 1);
    hitKey(Key::PageUp);
    EXPECT_EQ(list->getCurrentPage(), 0);
    hitKey(Key::Enter);
    EXPECT_EQ(onScreen<WItemCommandMenu>(), nullptr) << "an empty slot has no menu";

    hitKey(Key::O);
    WOptionWindow* options = onScreen<WOptionWindow>();
    ASSERT_NE(options, nullptr);
    // The options lie over the drawer, so the first Escape closes them and the drawer stays open
    // for the second.
    hitKey(Key::Escape);
    EXPECT_EQ(onScreen<WOptionWindow>(), nullptr);
    EXPECT_FALSE(drawer->isClosed());
    hitKey(Key::Escape);
    // Closing is a slide, so the drawer counts as closed only some frames after the key.
    stepSeconds(0.3);
    EXPECT_TRUE(drawer->isClosed());
    hitKey(Key::I);
    stepSeconds(0.3);
    hitKey(Key::I);
    stepSeconds(0.3);
    EXPECT_TRUE(drawer->isClosed()) << "I closes it again";
}

TEST_F(KeyboardPlayTest, LeftAndRightMoveTheHighlightedSliderOfTheOptions) {
    enterDungeonByKeys();
    hitKey(Key::O);
    WOptionWindow* options = onScreen<WOptionWindow>();
    ASSERT_NE(options, nullptr);
    WOptionWindow::Slider* speed = options->getActionSpeedSlider();
    WOptionWindow::Slider* opacity = options->getOpacitySlider();
    // Both values are read before the key, so that the test does not depend on the default speed.
    const float speedBefore = speed->getValue();
    const float secondsBefore = manager()->GetActionSecond();
    // The first Right highlights the speed slider and moves it at once, unlike the drawer, where
    // the first move only shows the highlight.
    hitKey(Key::Right);
    EXPECT_EQ(options->getHighlightedSlider(), speed);
    // Eleven positions have ten gaps between them, so over a range of 0 to 1 one press is worth
    // 0.1.
    EXPECT_NEAR(speed->getValue(), speedBefore + 0.1f, 1e-4f) << "one of its eleven positions";
    // A higher speed means a shorter action, so the seconds go down as the slider goes up.
    EXPECT_LT(manager()->GetActionSecond(), secondsBefore) << "faster";
    hitKey(Key::Down);
    EXPECT_EQ(options->getHighlightedSlider(), opacity);
    const float opacityBefore = opacity->getValue();
    hitKey(Key::Left);
    EXPECT_NEAR(opacity->getValue(), opacityBefore - 0.1f, 1e-2f);
    // Twelve more presses are more than eleven positions can take, so the slider reaches its end
    // from wherever it stood.
    for (int i = 0; i < 12; ++i) {
        hitKey(Key::Left);
    }
    EXPECT_EQ(opacity->getValue(), 0.0f) << "it stops at the end";
    hitKey(Key::Up);
    EXPECT_EQ(options->getHighlightedSlider(), speed);
}

TEST_F(KeyboardPlayTest, TheMapViewTakesEveryKeyUntilEscOrMAgain) {
    enterDungeonByKeys();
    engine::Node* miniMap = dungeon()->getMiniMapLayer();
    // The second round opens the map afresh, so it also depends on the first key having closed it
    // properly.
    for (const Key closing : {Key::Escape, Key::M}) {
        hitKey(Key::M);
        ASSERT_EQ(miniMap->getLocalZOrder(), InGameScene::kMapViewZOrder);
        const Vec2i from = cell();
        // A step that would succeed with the map closed, followed by a second in which a walk
        // would have shown.
        stepToward(freeNeighbour(from));
        stepSeconds(1.0);
        EXPECT_EQ(cell(), from) << "no walking under the map";
        EXPECT_EQ(miniMap->getLocalZOrder(), InGameScene::kMapViewZOrder);
        hitKey(closing);
        EXPECT_EQ(miniMap->getLocalZOrder(), InGameScene::kMiniMapZOrder);
    }
}

TEST_F(KeyboardPlayTest, GOpensTheFootMenuWithItsHighlightAndEnterChoosesTheCommand) {
    enterDungeonByKeys();
    // Run before any item is created, because with nothing in the player's cell the key must not
    // open a menu.
    hitKey(Key::G);
    EXPECT_EQ(onScreen<WItemCommandMenu>(), nullptr) << "nothing lies underfoot";
    const tUUID potion = manager()->GetMapInstance()->createNewItem(cell(), "3001", 1, 0);
    // The same key now finds the potion underfoot, and chooseInMenu checks that the menu opens
    // with its first command highlighted.
    hitKey(Key::G);
    chooseInMenu("PICKUP");
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_TRUE(player()->hasItem(potion));
}

// The pad's buttons: Y the drawer, the d-pad its highlight, the shoulders its pages, A to confirm,
// B to go back, X the foot menu; A answers the stairs' question yes.
TEST_F(KeyboardPlayTest, ThePadsButtonsDriveTheDrawerTheMenusAndTheQuestion) {
    enterDungeonByKeys();
    WInventory* drawer = onScreen<WInventory>();
    const tUUID potion = manager()->CreateItem("3001", 1, 0);
    player()->AddItem(potion);
    // The potion was added to the player directly, so the event is raised by hand to tell the
    // drawer of the change.
    manager()->InventoryChangedEvent(0);
    hitKey(Key::PadY);
    stepSeconds(0.3);
    ASSERT_FALSE(drawer->isClosed());
    hitKey(Key::PadRightShoulder);
    EXPECT_EQ(drawer->getList()->getCurrentPage(), 1);
    hitKey(Key::PadLeftShoulder);
    EXPECT_EQ(drawer->getList()->getCurrentPage(), 0);
    hitKey(Key::PadDown); // shows the highlight on the first slot
    std::vector<tUUID> slots;
    player()->GetAllItemIds(slots);
    // The highlight stands on the first slot, so the potion has to be there for A to open a menu.
    ASSERT_EQ(slots.front(), potion) << "the first slot";
    hitKey(Key::PadA);
    ASSERT_NE(onScreen<WItemCommandMenu>(), nullptr);
    hitKey(Key::PadB);
    EXPECT_EQ(onScreen<WItemCommandMenu>(), nullptr);
    EXPECT_FALSE(drawer->isClosed()) << "B closed only the menu";
    // With the menu gone, the next B reaches the drawer beneath it.
    hitKey(Key::PadB);
    stepSeconds(0.3);
    EXPECT_TRUE(drawer->isClosed());
    EXPECT_EQ(onScreen<WOptionWindow>(), nullptr) << "B with nothing open opens nothing";
    // This is where B and Escape part: with nothing open, Escape brings up the options and B must
    // not.
    hitKey(Key::PadB);
    EXPECT_EQ(onScreen<WOptionWindow>(), nullptr);

    // The foot menu is tried with a new potion on the floor, as the first one is among the
    // player's items.
    manager()->GetMapInstance()->createNewItem(cell(), "3001", 1, 0);
    hitKey(Key::PadX);
    ASSERT_NE(onScreen<WItemCommandMenu>(), nullptr);
    hitKey(Key::PadB);
    EXPECT_EQ(onScreen<WItemCommandMenu>(), nullptr);

    teleport(player(), stairsCell());
    // Enter brings up the question, and the pad then answers it.
    hitKey(Key::Enter);
    ASSERT_NE(onScreen<WModalDialog>(), nullptr);
    hitKey(Key::PadA);
    ASSERT_TRUE(stepUntil([this]() { return manager()->GetCurrentFloor() == 2; }, 3.0));
}

TEST_F(KeyboardPlayTest, TThrowsTheDartsCarried) {
    enterDungeonByKeys();
    hitKey(Key::T);
    ASSERT_TRUE(stepUntilIdle());
    // The turn number is still the one play began with, so the key spent no turn.
    EXPECT_EQ(manager()->GetTurnNumber(), 1) << "no darts, no throw";
    const tUUID darts = manager()->CreateItem("8001", 3, 0);
    player()->AddItem(darts);
    hitKey(Key::T);
    ASSERT_TRUE(stepUntilIdle());
    tItemObjectData stack;
    // The stack is looked up again by its id; a single throw takes it from 3 to 2.
    ASSERT_TRUE(manager()->GetItem(stack, darts));
    EXPECT_EQ(stack.amount, 2);
}

} // namespace
