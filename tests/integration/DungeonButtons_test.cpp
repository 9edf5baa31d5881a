// The dungeon screen's buttons as a player presses them: the map, the foot menu, the darts
// shortcut, an item's details, and giving up through the drawer and the options.
#include "Engine/Scene/Label.h"
#include "Game/Object/Map.h"
#include "Game/Widget/WInGameFooter.h"
#include "Game/Widget/WInGameHeader.h"
#include "Game/Widget/WInGameOutro.h"
#include "Game/Widget/WInventory.h"
#include "Game/Widget/WItemCommandMenu.h"
#include "Game/Widget/WItemDetailWindow.h"
#include "Game/Widget/WModalDialog.h"
#include "Game/Widget/WOptionWindow.h"
#include "integration/RunWorld.h"

namespace {

// Each test begins in a dungeon already entered and emptied of enemies, so a change of cell, turn
// or stack comes from the button under test.
class DungeonButtonsTest : public runtest::RunWorld {
protected:
    void SetUp() override {
        // The order is fixed: the world must stand before the dungeon can be entered, and the
        // enemies to clear come with the floor.
        RunWorld::SetUp();
        enterDungeon();
        clearEnemies();
    }
    // Works in the node's own space and converts at the end, so the point is right wherever the
    // node's parents have put it.
    engine::ScreenPoint middleOf(const engine::Node* node) const {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::ScreenPoint(size.width / 2.0f, size.height / 2.0f));
    }
    void tapMiddleOf(const engine::Node* node) { tap(middleOf(node)); }
    // Chooses the command of the open menu by releasing level with its button.
    void choose(const std::string& command) {
        WItemCommandMenu* menu = onScreen<WItemCommandMenu>();
        ASSERT_NE(menu, nullptr);
        const std::vector<std::string>& shown = menu->getShownCommands();
        const auto found = std::find(shown.begin(), shown.end(), command);
        ASSERT_NE(found, shown.end()) << command;
        const float height = menu->getContentSize().height;
        const float button = height / static_cast<float>(shown.size());
        // The commands share the height equally and are listed from the top, while y grows upward.
        // In a menu 200 high with four commands, a button is 50 high and the second one's middle
        // lies at 200 - 50 * 1.5 = 125.
        const float y = height - button * (static_cast<float>(found - shown.begin()) + 0.5f);
        tap(menu->convertToWorldSpace(engine::ScreenPoint(menu->getContentSize().width / 2.0f, y)));
    }
    // Puts the item straight among the player's things and returns its id, by which a test can
    // look up the stack later.
    tUUID give(const std::string& itemId, int amount) {
        const tUUID item = manager()->CreateItem(itemId, amount, 0);
        player()->AddItem(item);
        return item;
    }
};

TEST_F(DungeonButtonsTest, TheMapShowsTheMinimapOnBlackUntilATouchThatReachesNothingElse) {
    engine::Node* miniMap = dungeon()->getMiniMapLayer();
    tapMiddleOf(onScreen<WInGameHeader>()->getMapButton());
    EXPECT_EQ(miniMap->getLocalZOrder(), InGameScene::kMapViewZOrder);
    const Vec2i from = cell();
    const int turn = manager()->GetTurnNumber();
    // A free neighbour is a cell that a tap would otherwise walk to, and the second that follows
    // leaves time for the walk to show.
    tapCell(freeNeighbour(from));
    stepSeconds(1.0);
    EXPECT_EQ(miniMap->getLocalZOrder(), InGameScene::kMiniMapZOrder);
    EXPECT_EQ(cell(), from) << "the touch that closed the map did not walk";
    EXPECT_EQ(manager()->GetTurnNumber(), turn);
}

TEST_F(DungeonButtonsTest, TheFootMenuOffersWhatCanBeDoneWithTheItemUnderfootAndPicksItUp) {
    // The potion lies on the map in the player's own cell and is not carried yet.
    const tUUID potion = manager()->GetMapInstance()->createNewItem(cell(), "3001", 1, 0);
    tapMiddleOf(onScreen<WInGameFooter>()->getFootButton());
    WItemCommandMenu* menu = onScreen<WItemCommandMenu>();
    ASSERT_NE(menu, nullptr);
    // These commands suit an item in the player's hands, so none of them may be offered for one on
    // the floor.
    for (const char* carried : {"PUT", "SWAP", "EQUIP", "UNEQUIP"}) {
        EXPECT_EQ(std::count(menu->getShownCommands().begin(), menu->getShownCommands().end(), carried), 0);
    }
    choose("PICKUP");
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_TRUE(player()->hasItem(potion));
}

TEST_F(DungeonButtonsTest, TheShortcutThrowsTheFirstDartsCarriedAndDoesNothingWithoutDarts) {
    tapMiddleOf(onScreen<WInGameFooter>()->getShortcutButton());
    ASSERT_TRUE(stepUntilIdle());
    // The count stands at 1 on entering, so 1 here means that the press did not cost a turn.
    EXPECT_EQ(manager()->GetTurnNumber(), 1) << "no darts, no throw";
    // Two equal stacks show which one the throw draws from: the first must drop from 3 to 2 while
    // the second stays at 3.
    const tUUID first = give("8001", 3);
    const tUUID second = give("8001", 3);
    tapMiddleOf(onScreen<WInGameFooter>()->getShortcutButton());
    ASSERT_TRUE(stepUntilIdle());
    tItemObjectData stack;
    ASSERT_TRUE(manager()->GetItem(stack, first));
    EXPECT_EQ(stack.amount, 2);
    ASSERT_TRUE(manager()->GetItem(stack, second));
    EXPECT_EQ(stack.amount, 3);
}

TEST_F(DungeonButtonsTest, DetailOpensTheItemsDetailWindowOverTheDungeon) {
    const tUUID potion = give("3001", 1);
    // Raised on the manager itself, so that the window is tested without a menu in between.
    manager()->ExecItemCommandRequestedEvent(0, potion, "DETAIL");
    WItemDetailWindow* detail = onScreen<WItemDetailWindow>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getLocalZOrder(), InGameScene::kWindowZOrder);
    EXPECT_EQ(detail->getPosition(), centre());
    // An id that belongs to no item: nothing is expected here beyond the event and the next frame
    // running through.
    manager()->ExecItemCommandRequestedEvent(0, tUUID("no such item"), "DETAIL");
    stepFrames(1);
}

TEST_F(DungeonButtonsTest, GivingUpThroughTheDrawerAndTheOptionsEndsTheRunWithGameOver) {
    WInventory* drawer = onScreen<WInventory>();
    const engine::ScreenPoint tab = middleOf(drawer->getTab());
    press(tab);
    // Ten moves of 40 to the left, a frame apart, make a drag of 400 in all rather than one jump.
    // The release comes at the point of the last move.
    for (int step = 1; step <= 10; ++step) {
        engine::Runtime::instance().injectTouchMoved(
            tab + engine::ScreenPoint(-40.0f * static_cast<float>(step), 0));
        stepFrames(1);
    }
    release(tab + engine::ScreenPoint(-400.0f, 0));
    // The drawer needs time to finish sliding before its state is asked for.
    stepSeconds(0.4);
    ASSERT_FALSE(drawer->isClosed());
    tapMiddleOf(drawer->getOptionButton());
    WOptionWindow* options = onScreen<WOptionWindow>();
    ASSERT_NE(options, nullptr);
    tapMiddleOf(options->getGiveupRow());
    WModalDialog* dialog = onScreen<WModalDialog>();
    ASSERT_NE(dialog, nullptr);
    tapMiddleOf(dialog->getYesButton());
    WInGameOutro* outro = onScreen<WInGameOutro>();
    ASSERT_NE(outro, nullptr);
    EXPECT_EQ(outro->getTitleLabel()->getString(), "GAME OVER");
}

} // namespace
