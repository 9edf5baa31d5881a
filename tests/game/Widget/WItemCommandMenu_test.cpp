/*
 * Opens the item command menu with various lists of command ids and checks the buttons it builds,
 * the command that a touch or key picks, and the moment it closes. Nearly every test goes through
 * open, which puts a new menu on the scene, fills it with UpdateScores and appends each id raised
 * by CommandEvent to chosen. The tests then send input and compare chosen, the highlight, the
 * confirm sounds and heardBelow with what that input should cause. The fixture starts the lower
 * listener after the base SetUp, so a touch that the menu lets through shows up as a count.
 */
#include "Game/Widget/WItemCommandMenu.h"

#include "Engine/Input/TouchListener.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Label.h"
#include "game/Widget/InventoryWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using inventorytest::centreOf;

namespace {

// Expected size of one button. A menu's height is the number of its buttons times 62, so three
// buttons make 186.
constexpr float kButtonWidth = 190.0f;
constexpr float kButtonHeight = 62.0f;

// A menu at the centre of the screen, over a listener that would hear any touch the menu let
// through.
class ItemCommandMenuTest : public inventorytest::InventoryWorld {
protected:
    void SetUp() override {
        InventoryWorld::SetUp();
        listenBelow();
    }

    // Makes a new menu the one under test: ids are the commands offered, excluded the ones to drop
    // from them. It can be called several times in one test; chosen is emptied each time, but a
    // menu that is still open is not taken off the scene here.
    WItemCommandMenu* open(const std::vector<std::string>& ids,
                           const std::vector<std::string>& excluded = {}) {
        menu = WItemCommandMenu::create();
        keep = menu; // a closed menu is freed at the end of the frame
        menu->setPosition(engine::ScreenPoint(320.0f, 480.0f));
        scene->addChild(menu, 1000);
        menu->UpdateScores(ids, excluded);
        chosen.clear();
        commandSubscription = menu->CommandEvent.Subscribe([this](std::string id) { chosen.push_back(id); });
        return menu;
    }
    // Reads the captions in draw order, which the tests expect to run from the bottom button to
    // the top one, the reverse of getShownCommands. The cast is unchecked and relies on the first
    // child of each button being its label.
    std::vector<std::string> captions() const {
        std::vector<std::string> out;
        for (engine::Node* button : menu->getChildrenInDrawOrder()) {
            out.push_back(static_cast<engine::Label*>(button->getChildren().front())->getString());
        }
        return out;
    }
    // The menu's bottom-left corner on the screen.
    engine::ScreenPoint corner() const { return menu->convertToWorldSpace(engine::ScreenPoint()); }

    WItemCommandMenu* menu = nullptr;
    // A second hold on the menu besides the scene's, so that a test may still ask menu for its
    // parent after the menu has closed. The plain pointer above owns nothing.
    engine::Ref<WItemCommandMenu> keep;
    TSubscription commandSubscription;
    std::vector<std::string> chosen;
};

} // namespace

TEST_F(ItemCommandMenuTest, OneButtonPerCommandFirstAtTheTop) {
    open({"DRINK", "THROW", "DETAIL"});
    EXPECT_EQ(menu->getShownCommands(), (std::vector<std::string>{"DRINK", "THROW", "DETAIL"}));
    EXPECT_EQ(menu->getContentSize(), engine::Size(kButtonWidth, 3.0f * kButtonHeight));
    ASSERT_EQ(menu->getChildrenCount(), 3u);
    // Made from the last command up: the first made is the bottom button.
    EXPECT_EQ(menu->getChildren()[0]->getPosition(), engine::ScreenPoint(0.0f, 0.0f));
    // The child made last belongs to DRINK, the first command, two buttons up at 2 * 62 = 124.
    EXPECT_EQ(menu->getChildren()[2]->getPosition(), engine::ScreenPoint(0.0f, 2.0f * kButtonHeight));
    EXPECT_EQ(captions(), (std::vector<std::string>{"説明", "投げる", "飲む"})) << "bottom to top";
    EXPECT_EQ(menu->getAnchorPoint(), engine::ScreenPoint(0.5f, 0.5f));

    // UNEQUIP and PUT drop out, and PICKUP, which is not among the ids, changes nothing. The three
    // that remain keep their order.
    open({"EQUIP", "UNEQUIP", "PUT", "SWAP", "DETAIL"}, {"UNEQUIP", "PUT", "PICKUP"});
    EXPECT_EQ(menu->getShownCommands(), (std::vector<std::string>{"EQUIP", "SWAP", "DETAIL"}));
    EXPECT_EQ(captions(), (std::vector<std::string>{"説明", "交換", "装備"}));
}

// Only the height of the release counts, and only for a touch that began on the menu; every
// release closes the menu.
TEST_F(ItemCommandMenuTest, TheReleaseHeightPicksTheCommand) {
    struct Case {
        const char* what;
        engine::ScreenPoint began; // from the menu's bottom-left corner
        engine::ScreenPoint ended;
        std::vector<std::string> chosen;
    };
    // 62 * 1.5 = 93, halfway up the second of three buttons, so a release there means THROW.
    const float middle = kButtonHeight * 1.5f;
    // Measured from the bottom, DETAIL reaches up to 62, THROW to 124 and DRINK to 186. A slide
    // from 170 to 10 therefore gives DETAIL, and a release at height 160 gives DRINK even at x =
    // 400, far beyond the width of 190. The two edges differ: 186 still picks the top button,
    // while 0 picks nothing.
    const std::vector<Case> cases = {
        {"on the middle button", {95, middle}, {95, middle}, {"THROW"}},
        {"slid from the top to the bottom button", {95, 170}, {95, 10}, {"DETAIL"}},
        {"beside the stack, level with the top button", {95, middle}, {400, 160}, {"DRINK"}},
        {"on the top edge", {95, middle}, {95, 3 * kButtonHeight}, {"DRINK"}},
        {"just above the stack", {95, middle}, {95, 3 * kButtonHeight + 1}, {}},
        {"far above the stack", {95, middle}, {95, 400}, {}},
        {"on the bottom edge", {95, middle}, {95, 0}, {}},
        {"below the stack", {95, middle}, {95, -30}, {}},
        {"began outside, ended on a button", {95, -100}, {95, middle}, {}},
    };
    // A running total, because the sound count carries on from case to case: a case with a choice
    // adds one, a case without adds none.
    int sounds = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open({"DRINK", "THROW", "DETAIL"});
        press(corner() + c.began);
        release(corner() + c.ended);
        EXPECT_EQ(chosen, c.chosen);
        sounds += static_cast<int>(c.chosen.size());
        EXPECT_EQ(confirmSounds(), sounds);
        EXPECT_EQ(menu->getParent(), nullptr) << "any release closes the menu";
        EXPECT_EQ(heardBelow, 0) << "the menu claims every touch";
    }
    // The count was 0 after the last case, so 1 means that this very press got through where the
    // menus had stood.
    press(engine::ScreenPoint(320.0f, 480.0f));
    EXPECT_EQ(heardBelow, 1) << "a closed menu lets touches through";
}

TEST_F(ItemCommandMenuTest, AMenuOfExcludedCommandsIsEmptyAndTheNextTouchClosesIt) {
    open({"PUT", "EQUIP"}, {"PUT", "EQUIP"});
    EXPECT_TRUE(menu->getShownCommands().empty());
    EXPECT_EQ(menu->getContentSize(), engine::Size());
    EXPECT_EQ(menu->getChildrenCount(), 0u);
    // The menu has no size and no buttons here, yet it must still take the touch and close without
    // a choice or a sound.
    tap(engine::ScreenPoint(320.0f, 480.0f));
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(confirmSounds(), 0);
    EXPECT_EQ(menu->getParent(), nullptr);
}

TEST_F(ItemCommandMenuTest, ACommandMissingFromTheTableIsLoggedAndTheOthersCloseUp) {
    open({"DRINK", "JUGGLE", "DETAIL"});
    EXPECT_EQ(menu->getShownCommands(), (std::vector<std::string>{"DRINK", "DETAIL"}));
    EXPECT_EQ(menu->getContentSize(), engine::Size(kButtonWidth, 2.0f * kButtonHeight));
    EXPECT_EQ(captions(), (std::vector<std::string>{"説明", "飲む"}));
    EXPECT_EQ(log->count("JUGGLE"), 1);
    EXPECT_EQ(menu->createCommandButton("JUGGLE"), nullptr);

    // Height 93 falls in the upper of two buttons, which is DRINK. With a gap left for JUGGLE,
    // DRINK would begin at 124 and this tap would miss it.
    tap(corner() + engine::ScreenPoint(95.0f, kButtonHeight * 1.5f));
    EXPECT_EQ(chosen, std::vector<std::string>{"DRINK"}) << "the menu works without the missing button";
}

TEST_F(ItemCommandMenuTest, AButtonShowsTheCommandsCaptionAtItsCentre) {
    // This menu is neither filled nor put on a scene, so the button is built from the command id
    // alone. The Ref holds the button, which has been given no parent here.
    engine::Ref<engine::Node> button = WItemCommandMenu::create()->createCommandButton("SWAP");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getAnchorPoint(), engine::ScreenPoint(0.0f, 0.0f));
    EXPECT_EQ(button->getContentSize(), engine::Size(kButtonWidth, kButtonHeight));
    const auto* caption = static_cast<engine::Label*>(button->getChildren().front());
    EXPECT_EQ(caption->getString(), "交換");
    EXPECT_EQ(caption->getFontSize(), 26.0f);
    EXPECT_EQ(centreOf(caption), centreOf(button.get()));
}

// The keyboard's way through the menu: the highlight moves between the first and the last button
// and no further, Enter chooses what it is on, Esc closes with no choice; a menu opened by a touch
// shows no highlight, and its Enter chooses nothing until Up or Down shows one.
TEST_F(ItemCommandMenuTest, UpDownAndEnterChooseAndEscClosesWithoutAChoice) {
    // Sends one key press and runs a frame, so that its effect is in place before the next press
    // or check.
    const auto hit = [this](engine::Key key) {
        engine::KeyPress press;
        press.key = key;
        engine::Runtime::instance().injectKeyPressed(press);
        stepFrames(1);
    };
    open({"DRINK", "THROW", "DETAIL"});
    hit(engine::Key::Enter);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(menu->getHighlightedIndex(), -1);
    hit(engine::Key::Down);
    EXPECT_EQ(menu->getHighlightedIndex(), 0) << "the first Down shows the highlight at the top";
    // From index 0 these three presses lead to 1, to 2 and then nowhere, as 2 is the last button.
    // The Up after them goes back to 1, which is THROW.
    hit(engine::Key::Down);
    hit(engine::Key::Down);
    hit(engine::Key::Down);
    EXPECT_EQ(menu->getHighlightedIndex(), 2);
    hit(engine::Key::Up);
    hit(engine::Key::Enter);
    EXPECT_EQ(chosen, (std::vector<std::string>{"THROW"}));
    EXPECT_EQ(menu->getParent(), nullptr);

    open({"DRINK", "THROW"});
    // Shows the highlight without a key press, so the Up that follows already starts from the
    // first button and has to stay at 0.
    menu->HighlightFirstCommand();
    hit(engine::Key::Up);
    EXPECT_EQ(menu->getHighlightedIndex(), 0);
    hit(engine::Key::Escape);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(menu->getParent(), nullptr);
}
