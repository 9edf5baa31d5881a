/*
 * Drives the sliding inventory drawer with simulated touches and checks its layout, its dragging,
 * its command menu and the requests it sends. The drawer moves sideways between two rest
 * positions, and offset gives its distance from the open one. Tapping a row with a known item
 * opens a command menu on the panel; choosing DETAIL sends the request at once, while the other
 * commands tested first shut the drawer and are sent when it has arrived. A test that needs a
 * fresh drawer removes the old one and calls drawer, which also connects the two button events.
 */
#include "Game/Widget/WInventory.h"

#include "Engine/Runtime/HeadlessBackend.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Label.h"
#include "Game/GameFunctions.h"
#include "Game/Object/GameManager.h"
#include "Game/Object/Map.h"
#include "Game/Widget/WInventoryList.h"
#include "Game/Widget/WInventoryListItem.h"
#include "Game/Widget/WItemCommandMenu.h"
#include "Game/Widget/WItemDetailWindow.h"
#include "game/Widget/InventoryWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using inventorytest::centreOf;

namespace {

class InventoryTest : public inventorytest::InventoryWorld {
protected:
    WInventory* drawer(bool open) {
        makeDrawer(open);
        // The counters are not reset here, so a test that makes several drawers adds up the events
        // of all of them.
        subscriptions += inventory->OptionsEvent.Subscribe([this]() { ++options; });
        subscriptions += inventory->PlayerInfoEvent.Subscribe([this]() { ++playerInfo; });
        return inventory;
    }
    static float width() { return GetVisibleSize().width; }
    static float height() { return GetVisibleSize().height; }
    // 0 open, the visible width closed.
    float offset() const { return inventory->getPosition().x - width(); }
    // A point on the screen, from the centre of the panel.
    engine::ScreenPoint onPanel(float dx, float dy) const {
        return centreOf(inventory->getPanel()) + engine::ScreenPoint(dx, dy);
    }
    // On the open panel, between the list and the buttons: nothing there but the panel.
    engine::ScreenPoint bare() const { return onPanel(0.0f, -310.0f); }
    engine::ScreenPoint tab() const { return centreOf(inventory->getTab()); }
    // The command menu open on the panel, or null.
    WItemCommandMenu* menu() const {
        // The menu is a child of the panel and is gone from it once closed, so a search by type
        // tells whether one is open.
        for (engine::Node* child : inventory->getPanel()->getChildren()) {
            if (auto* found = dynamic_cast<WItemCommandMenu*>(child)) {
                return found;
            }
        }
        return nullptr;
    }
    // Taps the row, then the menu's button of the command.
    void choose(int row, const std::string& command) {
        tap(rowCentre(row));
        WItemCommandMenu* open = menu();
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_NE(open, nullptr);
        const std::vector<std::string>& shown = open->getShownCommands();
        const auto at = std::find(shown.begin(), shown.end(), command);
        ASSERT_NE(at, shown.end()) << command;
        const engine::Size size = open->getContentSize();
        // The buttons share the height evenly from the top. With three commands, the second is at
        // 1.5 / 3, half the height. The tap subtracts this from the height because y counts
        // upwards.
        const float fromTop =
            (static_cast<float>(at - shown.begin()) + 0.5f) * size.height / static_cast<float>(shown.size());
        tap(open->convertToWorldSpace(engine::ScreenPoint(size.width / 2.0f, size.height - fromTop)));
    }
    std::string request(const tUUID& item, const std::string& command) const {
        return "0 " + item() + " " + command;
    }

    int options = 0;
    int playerInfo = 0;
};

} // namespace

// Closed, only the 64-point tab lies on the screen, at the right edge; open, the panel covers
// the whole visible area. Both hold on a tall phone and on a tablet.
TEST_F(InventoryTest, TheTabShowsClosedAndThePanelCoversTheScreenOpen) {
    for (const engine::Size frame :
         {engine::Size(640, 960), engine::Size(640, 1138), engine::Size(720, 960)}) {
        SCOPED_TRACE(std::to_string(frame.width) + " x " + std::to_string(frame.height));
        // The new screen size has to be set before the drawer is made, which takes its own size
        // from the visible area.
        engine::Runtime::instance().setBackend(std::make_unique<engine::HeadlessBackend>(frame));
        ASSERT_EQ(GetVisibleSize(), frame);
        if (inventory) {
            inventory->removeFromParent();
        }
        drawer(false);
        EXPECT_EQ(inventory->getContentSize(), engine::Size(width() + 64.0f, height()));
        // On a 640 by 960 screen the drawer is 704 wide. Its position, 1280, is its right edge, so
        // the left edge is at 576: the tab covers 576 to 640, with its centre at 608, and the
        // panel starts at 640, just off the screen.
        EXPECT_EQ(inventory->getPosition(), engine::ScreenPoint(2.0f * width(), height() / 2.0f));
        EXPECT_EQ(inventory->getTab()->getContentSize().width, 64.0f);
        EXPECT_EQ(centreOf(inventory->getTab()), engine::ScreenPoint(width() - 32.0f, height() / 2.0f));
        EXPECT_EQ(inventory->getPanel()->convertToWorldSpace(engine::ScreenPoint()),
                  engine::ScreenPoint(width(), 0.0f));

        const engine::ScreenPoint from = tab();
        // Three quarters of the width is past the middle, so the drawer opens although the finger
        // rests before it lets go.
        drag(from, from - engine::ScreenPoint(width() * 0.75f, 0.0f), 6, 10);
        settle();
        EXPECT_FALSE(inventory->isClosed());
        EXPECT_EQ(inventory->getPanel()->convertToWorldSpace(engine::ScreenPoint()), engine::ScreenPoint());
        EXPECT_EQ(inventory->getPanel()->getContentSize(), GetVisibleSize());
        EXPECT_EQ(onPanel(0, 0), engine::ScreenPoint(width() / 2.0f, height() / 2.0f));
    }
}

TEST_F(InventoryTest, TheLayoutOfThePanel) {
    drawer(true);
    EXPECT_EQ(inventory->getPanel()->getOpacity(), 180);
    // The list is 600 high, so it reaches down to 240 below the panel's centre. The buttons, 99
    // high and centred 420 below, start at about 370. bare() at 310 below lies in the gap.
    EXPECT_EQ(centreOf(inventory->getList()), onPanel(0.0f, 60.0f));
    EXPECT_EQ(centreOf(inventory->getPlayerInfoButton()), onPanel(-150.0f, -420.0f));
    EXPECT_EQ(centreOf(inventory->getOptionButton()), onPanel(150.0f, -420.0f));
    EXPECT_EQ(inventory->getOptionButton()->getContentSize(), engine::Size(275.0f, 99.0f));
    EXPECT_EQ(inventory->getPlayerInfoButton()->getChildren().front()->getDisplayedColor(),
              engine::Color3B(128, 128, 128))
        << "the player-info button and what is on it are grey";
    EXPECT_EQ(inventory->getOptionButton()->getChildren().front()->getDisplayedColor(),
              engine::Color3B::white());
    EXPECT_EQ(inventory->getPageLabel()->getString(), "1/2");
}

TEST_F(InventoryTest, AClosedDrawerOpensOnlyWhenItsTabIsDraggedLeftFarOrFast) {
    struct Case {
        const char* what;
        float dx;
        int steps;
        int restFrames;
        bool opens;
    };
    // The two cases of 100 points differ only in the frames of rest before the release, so they
    // show that speed can open the drawer where distance alone does not. The pair of 280 and 360
    // encloses the middle.
    const std::vector<Case> cases = {
        {"a tap on the tab", 0.0f, 1, 0, false},
        {"a slow drag to short of the middle", -280.0f, 4, 10, false},
        {"a slow drag past the middle", -360.0f, 4, 10, true},
        {"a flick of 100 at 3000 points a second", -100.0f, 2, 0, true},
        {"the same 100 let go after a rest", -100.0f, 2, 10, false},
        {"a drag to the right", 200.0f, 4, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (inventory) {
            inventory->removeFromParent();
        }
        drawer(false);
        if (c.dx == 0.0f) {
            tap(tab());
        } else {
            drag(tab(), tab() + engine::ScreenPoint(c.dx, 0.0f), c.steps, c.restFrames);
        }
        settle();
        EXPECT_EQ(inventory->isClosed(), !c.opens);
        EXPECT_EQ(offset(), c.opens ? 0.0f : width());
    }
    EXPECT_EQ(options + playerInfo, 0);
}

TEST_F(InventoryTest, WhileDraggedTheDrawerFollowsTheFinger) {
    drawer(false);
    press(tab());
    moveFinger(tab() + engine::ScreenPoint(-100.0f, 0.0f));
    EXPECT_EQ(offset(), width() - 100.0f) << "a closed drawer follows from the first move";
    // tab() has moved 100 points with the drawer by now, which does not matter here: the target is
    // far beyond the open end and the drawer stops at 0.
    moveFinger(tab() + engine::ScreenPoint(-2000.0f, 0.0f));
    EXPECT_EQ(offset(), 0.0f) << "no further than open";
    release(tab() + engine::ScreenPoint(-2000.0f, 0.0f));
    settle();

    const engine::ScreenPoint from = bare(); // the panel moves with the finger
    press(from);
    // 20 points to the right stay under the limit of 25, and moving left does not count towards
    // it. Once past it, the drawer follows by the whole distance from the press: 150, not 120.
    moveFinger(from + engine::ScreenPoint(20.0f, 0.0f));
    moveFinger(from + engine::ScreenPoint(-80.0f, 0.0f));
    EXPECT_EQ(offset(), 0.0f) << "an open drawer stays put until the finger goes 25 points right";
    moveFinger(from + engine::ScreenPoint(30.0f, 0.0f));
    EXPECT_EQ(offset(), 0.0f) << "the move that leaves the tap does not move the drawer";
    moveFinger(from + engine::ScreenPoint(150.0f, 0.0f));
    EXPECT_EQ(offset(), 150.0f);
    frames(10); // held still: let go without speed
    release(from + engine::ScreenPoint(150.0f, 0.0f));
    settle();
    EXPECT_EQ(offset(), 0.0f) << "short of the middle it opens again";
}

TEST_F(InventoryTest, AnOpenDrawerClosesWhenThePanelIsDraggedRightFarOrFast) {
    struct Case {
        const char* what;
        float dx;
        int steps;
        int restFrames;
        bool closes;
    };
    // 20 points do not pass the limit of 25, so no drag begins. The two cases of 90 differ only in
    // the rest before the release. A drag to the left has nowhere to go, as the drawer is already
    // fully open.
    const std::vector<Case> cases = {
        {"a drag of 20 to the right", 20.0f, 2, 10, false},
        {"a slow drag to short of the middle", 280.0f, 4, 10, false},
        {"a slow drag past the middle", 360.0f, 4, 10, true},
        {"a flick of 90 to the right", 90.0f, 3, 0, true},
        {"the same 90 let go after a rest", 90.0f, 3, 10, false},
        {"a drag to the left", -300.0f, 4, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (inventory) {
            inventory->removeFromParent();
        }
        drawer(true);
        drag(bare(), bare() + engine::ScreenPoint(c.dx, 0.0f), c.steps, c.restFrames);
        settle();
        EXPECT_EQ(inventory->isClosed(), c.closes);
        EXPECT_EQ(offset(), c.closes ? width() : 0.0f);
    }
}

TEST_F(InventoryTest, TheOptionsButtonRaisesItsEventWithTheConfirmSound) {
    drawer(true);
    tap(centreOf(inventory->getOptionButton()));
    EXPECT_EQ(options, 1);
    EXPECT_EQ(confirmSounds(), 1);
    tap(centreOf(inventory->getPlayerInfoButton()));
    EXPECT_EQ(playerInfo, 1);
    EXPECT_EQ(confirmSounds(), 1) << "the player-info button plays no sound";
    // Pressed on a button and slid off it: neither.
    press(centreOf(inventory->getOptionButton()));
    // A slide to the left keeps an open drawer in place, so what follows tests the button alone.
    // The tap after it shows that the released press leaves nothing behind that would raise an
    // event later.
    moveFinger(bare() + engine::ScreenPoint(-200.0f, 0.0f));
    release(bare() + engine::ScreenPoint(-200.0f, 0.0f));
    tap(bare());
    EXPECT_EQ(options + playerInfo, 2);
    EXPECT_FALSE(inventory->isClosed());
}

// The two left columns open the menu to the right of the row, the two right ones to its left,
// level with the row's middle, on both pages.
TEST_F(InventoryTest, TheCommandMenuOpensBesideTheRowByColumn) {
    drawer(true);
    for (int i = 0; i < 24; ++i) {
        give("Soup");
    }
    // Indexes 0 to 3 go through the four columns; the others add the remaining lines and the
    // second page. Index 14 is in column 14 % 4 = 2, so its menu opens to the left.
    for (int index : {0, 1, 2, 3, 4, 11, 13, 14, 20, 23}) {
        SCOPED_TRACE(index);
        const int page = index / 12;
        if (inventory->getList()->getCurrentPage() != page) {
            const engine::ScreenPoint middle = centreOf(inventory->getList());
            drag(middle, middle + engine::ScreenPoint(page ? -400.0f : 400.0f, 0.0f), 8, 10);
            settle();
        }
        tap(rowCentre(index));
        WItemCommandMenu* open = menu();
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->getLocalZOrder(), 100);
        const WInventoryListItem* row = inventory->getList()->GetListItemWidget(index);
        const engine::Size rowSize = row->getContentSize();
        const engine::Size size = open->getContentSize();
        const bool right = index % 4 < 2;
        // The middle of the row's side and the middle of the menu's facing side must be the same
        // point, with no gap. The menu is anchored on that side, so its size does not move it away
        // from the row.
        const engine::ScreenPoint rowSide = row->convertToWorldSpace(
            engine::ScreenPoint(right ? rowSize.width : 0.0f, rowSize.height / 2.0f));
        const engine::ScreenPoint menuSide =
            open->convertToWorldSpace(engine::ScreenPoint(right ? 0.0f : size.width, size.height / 2.0f));
        EXPECT_EQ(menuSide, rowSide);
        EXPECT_EQ(open->getAnchorPoint(), engine::ScreenPoint(right ? 0.0f : 1.0f, 0.5f));
        tap(onPanel(-300.0f, 400.0f)); // any touch closes it
        EXPECT_EQ(menu(), nullptr);
    }
}

TEST_F(InventoryTest, TheMenuOffersWhatFitsTheItemAndTheCellUnderfoot) {
    struct Case {
        bool worn;
        bool onFloorItem;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {false, false, {"EQUIP", "PUT", "DETAIL"}},
        {true, false, {"UNEQUIP", "PUT", "DETAIL"}},
        {false, true, {"EQUIP", "SWAP", "DETAIL"}},
        {true, true, {"UNEQUIP", "SWAP", "DETAIL"}},
    };
    drawer(true);
    const tUUID sword = give("Sword");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.worn ? "worn" : "not worn") + (c.onFloorItem ? ", on an item" : ""));
        // The map and the sword are shared by all cases, so both the item underfoot and the worn
        // state are set again each time. They decide separately: worn picks UNEQUIP over EQUIP, an
        // item on the cell picks SWAP over PUT.
        manager->GetMapInstance()->ClearItem();
        if (c.onFloorItem) {
            manager->GetMapInstance()->createNewItem(kPlayerCell, "Soup", 1, 0);
        }
        if (c.worn) {
            player->EquipItem(sword, false);
        } else {
            player->UnequipItem(sword, false);
        }
        tap(rowCentre(0));
        ASSERT_NE(menu(), nullptr);
        EXPECT_EQ(menu()->getShownCommands(), c.shown) << "never PICKUP from the inventory";
        tap(onPanel(-300.0f, 400.0f));
    }
}

TEST_F(InventoryTest, DetailIsAskedForAtOnceWithTheDrawerLeftOpenUnderTheWindow) {
    drawer(true);
    const tUUID soup = give("Soup");
    // The in-game scene's answer to "DETAIL".
    engine::Ref<WItemDetailWindow> detail;
    subscriptions += manager->ExecItemCommandRequestedEvent.Subscribe([&](int, tUUID item,
                                                                          std::string command) {
        tItemObjectData data;
        if (command == "DETAIL" && manager->GetItem(data, item)) {
            detail = WItemDetailWindow::create();
            detail->setPosition(CalcPosition(engine::ScreenPoint(), nullptr, eOriginPositionType::Center));
            detail->SetScores(data.itemId);
            // The window is added to the scene and not to the drawer, in front of it, so that the
            // later tap on the row reaches the window first.
            scene->addChild(detail.get(), 10000);
        }
    });
    choose(0, "DETAIL");
    EXPECT_EQ(requestedCommands, std::vector<std::string>{request(soup, "DETAIL")});
    EXPECT_EQ(menu(), nullptr);
    settle();
    EXPECT_FALSE(inventory->isClosed());
    EXPECT_EQ(offset(), 0.0f);
    ASSERT_NE(detail, nullptr);
    EXPECT_NE(detail->getParent(), nullptr);

    tap(rowCentre(0)); // the detail window takes any touch, and closes
    EXPECT_EQ(detail->getParent(), nullptr);
    EXPECT_EQ(menu(), nullptr) << "the row under the window heard nothing";
    EXPECT_EQ(offset(), 0.0f);
}

TEST_F(InventoryTest, AnyOtherCommandIsAskedForOnceTheDrawerHasClosed) {
    drawer(true);
    give("Soup");
    const tUUID darts = give("Darts", 3);
    choose(1, "THROW");
    // isClosed turns true when closing begins, so it does not tell that the drawer has arrived.
    // The request comes with the arrival, after more than 6 and at most 14 further frames.
    EXPECT_TRUE(inventory->isClosed());
    EXPECT_TRUE(requestedCommands.empty()) << "not before the drawer is shut";
    frames(6);
    EXPECT_TRUE(requestedCommands.empty());
    frames(8);
    EXPECT_EQ(requestedCommands, std::vector<std::string>{request(darts, "THROW")});
    EXPECT_EQ(offset(), width());
    settle();
    EXPECT_EQ(requestedCommands.size(), 1u);
}

TEST_F(InventoryTest, RequestCloseShutsTheDrawerThenCallsBack) {
    drawer(true);
    int called = 0;
    inventory->requestClose([&]() {
        // Checked inside the callback, as this is the moment that matters: the drawer must be
        // fully out when it runs. The count outside proves that it ran at all.
        EXPECT_EQ(offset(), width());
        ++called;
    });
    EXPECT_TRUE(inventory->isClosed());
    settle();
    EXPECT_EQ(called, 1);
}

TEST_F(InventoryTest, BadItemsAndCommandsAreLoggedAndTheDrawerStaysUsable) {
    drawer(true);
    give("Ghost");                         // a kind the item table does not know
    give("Mystery");                       // a kind whose type is unknown
    const tUUID juggler = give("Juggler"); // offers a command the command table does not know
    // Giving more items afterwards must not repeat the line for a kind already logged.
    EXPECT_EQ(log->count("WInventoryListItem: no item \"Ghost\""), 1);
    EXPECT_EQ(log->count("WInventoryListItem: no item \"Mystery\""), 1);
    EXPECT_EQ(inventory->getList()->GetListItemWidget(2)->getNameLabel()->getString(), "曲芸の玉");

    tap(rowCentre(0));
    EXPECT_EQ(menu(), nullptr) << "nothing to offer for an unknown kind";
    tap(rowCentre(2));
    ASSERT_NE(menu(), nullptr);
    // The unknown command is left out and logged, and the other two stay in the menu and still
    // work.
    EXPECT_EQ(menu()->getShownCommands(), (std::vector<std::string>{"DRINK", "DETAIL"}));
    EXPECT_EQ(log->count("JUGGLE"), 1);
    tap(onPanel(-300.0f, 400.0f));
    choose(2, "DRINK");
    settle();
    EXPECT_EQ(requestedCommands, std::vector<std::string>{request(juggler, "DRINK")});
}
