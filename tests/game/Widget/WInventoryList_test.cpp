/*
 * Checks the paged list of inventory rows in place, inside an open drawer, with simulated touches.
 * Rows follow the player's slots by index: giving or removing an item refreshes them with no call
 * from the test. Selections and page changes come back through two events, which the fixture
 * records. A selection also opens the drawer's command menu, which takes the next touch, so a test
 * closes it before it touches the list again; after a drag, settle lets the page come to rest
 * before anything is read.
 */
#include "Game/Widget/WInventoryList.h"

#include "Engine/Scene/Label.h"
#include "Game/GameFunctions.h"
#include "Game/Object/GameManager.h"
#include "Game/Widget/WInventory.h"
#include "Game/Widget/WInventoryListItem.h"
#include "game/Widget/InventoryWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using inventorytest::centreOf;

namespace {

// The list inside the open drawer, as the player sees it.
class InventoryListTest : public inventorytest::InventoryWorld {
protected:
    void SetUp() override {
        InventoryWorld::SetUp();
        makeDrawer(true);
        ASSERT_FALSE(inventory->isClosed());
        list = inventory->getList();
        // Each selection is kept as one string, the row index and the item's id, so that both are
        // checked together.
        subscriptions += list->ItemSelectedEvent.Subscribe(
            [this](int index, tUUID item) { selected.push_back(std::to_string(index) + " " + item()); });
        subscriptions += list->PageChangedEvent.Subscribe([this](int page) { pages.push_back(page); });
    }
    std::vector<tUUID> shownItems() const {
        std::vector<tUUID> out;
        for (int i = 0; i < WInventoryList::kRowCount; ++i) {
            out.push_back(list->GetListItemWidget(i)->getUUID());
        }
        return out;
    }
    // Empty slots come back as default ids, so the result can be compared row by row with
    // shownItems.
    std::vector<tUUID> slots() const {
        std::vector<tUUID> out;
        player->GetAllItemIds(out);
        return out;
    }
    // The list's centre on the screen: the drawer is open.
    engine::ScreenPoint middle() const { return centreOf(list); }
    // Closes the command menu a selection opened, with a touch that reaches nothing else.
    void closeMenu() { tap(engine::ScreenPoint(5.0f, 5.0f)); }

    WInventoryList* list = nullptr;
    std::vector<std::string> selected;
    std::vector<int> pages;
};

} // namespace

TEST_F(InventoryListTest, TwentyFourRowsThreeByFourOnEachOfTwoPages) {
    EXPECT_EQ(list->getContentSize(), engine::Size(560.0f, 600.0f));
    const engine::ScreenPoint corner = list->convertToWorldSpace(engine::ScreenPoint());
    for (int i = 0; i < WInventoryList::kRowCount; ++i) {
        SCOPED_TRACE(i);
        const WInventoryListItem* row = list->GetListItemWidget(i);
        ASSERT_NE(row, nullptr);
        const int page = i / 12;
        const int line = (i % 12) / 4;
        const int column = i % 4;
        EXPECT_EQ(centreOf(row) - corner, engine::ScreenPoint(560.0f * static_cast<float>(page) + 70.0f +
                                                                  140.0f * static_cast<float>(column),
                                                              500.0f - 200.0f * static_cast<float>(line)));
    }
    EXPECT_EQ(list->GetListItemWidget(24), nullptr);
    EXPECT_EQ(list->GetListItemWidget(-1), nullptr);
    EXPECT_EQ(log->count("[ASSERT] GetListItemWidget"), 2);
}

TEST_F(InventoryListTest, RowsFollowThePlayersSlotsThroughInventoryChanges) {
    EXPECT_EQ(shownItems(), std::vector<tUUID>(24)) << "nothing carried, nothing shown";
    std::vector<tUUID> items;
    for (int i = 0; i < 24; ++i) {
        items.push_back(give(i % 2 ? "Sword" : "Soup"));
    }
    EXPECT_EQ(shownItems(), items);
    // Items 4 to 23 each move up one slot, so row 3 shows items[4] and row 23 has nothing left to
    // show.
    player->RemoveItem(items[3]);
    EXPECT_EQ(shownItems(), slots()) << "the gap closes up, and the last row empties";
    EXPECT_EQ(shownItems()[23], tUUID());
    EXPECT_EQ(list->GetListItemWidget(3)->getUUID(), items[4]);

    // An enemy's changes are not the player's.
    Actor* other = place("Packrat", {10, 30});
    other->AddItem(manager->CreateItem("Sword", 1, 0));
    EXPECT_EQ(shownItems(), slots());
}

TEST_F(InventoryListTest, SlotsBeyondTheRowsAreNotShownAndLoggedOnce) {
    // The old drawer goes before the manager starts again. The first actor placed afterwards gets
    // index 0, and list has to be fetched anew because it pointed into the removed drawer.
    inventory->removeFromParent();
    restartManager();
    player = place("Packrat", kPlayerCell);
    ASSERT_EQ(player->getIndex(), 0);
    makeDrawer(true);
    list = inventory->getList();
    for (int i = 0; i < 30; ++i) {
        give("Soup");
    }
    const std::vector<tUUID> all = slots();
    ASSERT_EQ(all.size(), 30u);
    EXPECT_EQ(shownItems(), std::vector<tUUID>(all.begin(), all.begin() + 24));
    EXPECT_EQ(log->count("WInventoryList: the player has 30 slots"), 1);
}

TEST_F(InventoryListTest, ATapOnARowWithAnItemSelectsItAndOnAnEmptyRowDoesNothing) {
    const tUUID sword = give("Sword");
    const tUUID soup = give("Soup");
    tap(rowCentre(1));
    EXPECT_EQ(selected, std::vector<std::string>{"1 " + soup()});
    EXPECT_EQ(confirmSounds(), 1);
    closeMenu();

    // Within ten points of where it began a touch is still a tap.
    press(rowCentre(0));
    moveFinger(rowCentre(0) + engine::ScreenPoint(6.0f, -6.0f));
    release(rowCentre(0) + engine::ScreenPoint(6.0f, -6.0f));
    EXPECT_EQ(selected.back(), "0 " + sword());
    closeMenu();

    selected.clear();
    player->RemoveItem(soup);
    for (int row : {1, 5, 11}) {
        tap(rowCentre(row));
    }
    EXPECT_EQ(selected, std::vector<std::string>{});
    EXPECT_EQ(confirmSounds(), 2) << "an empty row plays no sound, also one that showed an item";
}

// The page settles where the finger let go plus a tenth of its speed: page 1 from half a page
// to the left on.
TEST_F(InventoryListTest, PagesTurnByDragAndByFling) {
    struct Case {
        const char* what;
        int fromPage;
        float dx;
        int steps;
        int restFrames; // 0: a flick, let go while moving
        int page;
    };
    // Page 1 wins beyond 280 points, half of 560. A flick of 75 at 3000 points a second counts as
    // 75 + 300 = 375 and turns the page; after ten frames of rest the speed is gone and 75 is too
    // little. From page 1 a drag of 300 to the right ends at -260, nearer to page 0.
    const std::vector<Case> cases = {
        {"a slow drag of 300 to the left", 0, -300.0f, 6, 10, 1},
        {"a slow drag of 250 to the left", 0, -250.0f, 5, 10, 0},
        {"a flick of 75 to the left at 3000 points a second", 0, -75.0f, 3, 0, 1},
        {"the same 75 let go after a rest", 0, -75.0f, 3, 10, 0},
        {"a drag to the right on the first page", 0, 200.0f, 4, 10, 0},
        {"a flick of 75 to the right", 1, 75.0f, 3, 0, 0},
        {"a slow drag of 100 to the right", 1, 100.0f, 4, 10, 1},
        {"a slow drag of 300 to the right", 1, 300.0f, 6, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the page the one before left. A drag of 400 is past half a page
        // and turns it if needed, and pages is cleared afterwards so that it holds only what the
        // case itself raises.
        if (list->getCurrentPage() != c.fromPage) {
            drag(middle(), middle() + engine::ScreenPoint(c.fromPage ? -400.0f : 400.0f, 0.0f), 8, 10);
            settle();
        }
        ASSERT_EQ(list->getCurrentPage(), c.fromPage);
        pages.clear();
        drag(middle(), middle() + engine::ScreenPoint(c.dx, 0.0f), c.steps, c.restFrames);
        settle();
        EXPECT_EQ(list->getCurrentPage(), c.page);
        // The event comes once for each drag, also when the page stays the same.
        EXPECT_EQ(pages, std::vector<int>{c.page});
        EXPECT_EQ(list->getContainer()->getPosition(),
                  engine::ScreenPoint(-560.0f * static_cast<float>(c.page), 0.0f));
        EXPECT_EQ(inventory->getPageLabel()->getString(), std::to_string(c.page + 1) + "/2");
        EXPECT_TRUE(selected.empty()) << "a drag selects nothing";
    }
}

TEST_F(InventoryListTest, WhileDraggedThePagesFollowTheFingerWithinTheirEnds) {
    press(middle());
    moveFinger(middle() + engine::ScreenPoint(-20.0f, 0.0f));
    EXPECT_EQ(list->getContainer()->getPosition().x, 0.0f) << "the move that starts the drag does not move";
    // The position counts from where the finger came down, so it is -120 and not -100, although
    // the first 20 points moved nothing.
    moveFinger(middle() + engine::ScreenPoint(-120.0f, 0.0f));
    EXPECT_EQ(list->getContainer()->getPosition().x, -120.0f);
    moveFinger(middle() + engine::ScreenPoint(-900.0f, 0.0f));
    EXPECT_EQ(list->getContainer()->getPosition().x, -560.0f);
    moveFinger(middle() + engine::ScreenPoint(300.0f, 0.0f));
    EXPECT_EQ(list->getContainer()->getPosition().x, 0.0f);
    release(middle() + engine::ScreenPoint(300.0f, 0.0f));
}

TEST_F(InventoryListTest, ATapOnTheSecondPageSelectsItsSlot) {
    std::vector<tUUID> items;
    // Twelve items fill the first page and two go on the second, so slot 13 is the last one
    // filled.
    for (int i = 0; i < 14; ++i) {
        items.push_back(give("Soup"));
    }
    drag(middle(), middle() + engine::ScreenPoint(-400.0f, 0.0f), 8, 10);
    settle();
    ASSERT_EQ(list->getCurrentPage(), 1);
    tap(rowCentre(13));
    EXPECT_EQ(selected, std::vector<std::string>{"13 " + items[13]()});
    closeMenu();
    tap(rowCentre(14));
    EXPECT_EQ(selected.size(), 1u) << "slot 14 is empty";
}
