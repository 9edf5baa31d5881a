/*
 * Fills the item detail window with item ids and checks the layout, the fallback for items it
 * cannot describe, and closing by touch. SetUp puts one window at the centre of the screen, and
 * SetScores then gives it its content. The layout test collects that content by z-order and
 * measures it from the same centre, so its expected offsets hold only while the window stays at
 * (320, 480).
 */
#include "Game/Widget/WItemDetailWindow.h"

#include "Engine/Assets/SpriteFrame.h"
#include "Engine/Input/TouchListener.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/NineSliceSprite.h"
#include "game/Widget/InventoryWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using inventorytest::centreOf;

namespace {

class ItemDetailWindowTest : public inventorytest::InventoryWorld {
protected:
    void SetUp() override {
        InventoryWorld::SetUp();
        window = WItemDetailWindow::create();
        keep = window;
        window->setPosition(engine::ScreenPoint(320.0f, 480.0f));
        scene->addChild(window, 10000);
    }
    // The window's children at z-order 1, in the order they were added.
    std::vector<engine::Node*> content() const {
        std::vector<engine::Node*> out;
        for (engine::Node* child : window->getChildren()) {
            if (child->getLocalZOrder() == 1) {
                out.push_back(child);
            }
        }
        return out;
    }
    // A point of the child's box, as a fraction of its size, from the window's centre.
    engine::ScreenPoint fromCentre(const engine::Node* child, float fx, float fy) const {
        // fx and fy run from 0 at the left and bottom to 1 at the right and top: (0, 0.5) is the
        // middle of the left edge, (0, 1) the top-left corner.
        const engine::Size size = child->getContentSize();
        return child->convertToWorldSpace(engine::ScreenPoint(size.width * fx, size.height * fy)) -
               engine::ScreenPoint(320.0f, 480.0f);
    }

    WItemDetailWindow* window = nullptr;
    // Keeps the window alive once it has left the scene, so that its parent can still be read.
    engine::Ref<WItemDetailWindow> keep;
};

} // namespace

TEST_F(ItemDetailWindowTest, ShowsTheIconNameAndDescriptionOnTheBackground) {
    EXPECT_EQ(window->getContentSize(), engine::Size(514.0f, 135.0f));
    ASSERT_EQ(window->getChildrenCount(), 1u);
    const engine::Node* background = window->getChildren().front();
    EXPECT_EQ(background->getContentSize(), engine::Size(514.0f, 135.0f));
    EXPECT_EQ(centreOf(background), engine::ScreenPoint(320.0f, 480.0f));

    window->SetScores("Soup");
    const std::vector<engine::Node*> shown = content();
    ASSERT_EQ(shown.size(), 4u);
    // The casts here go by position alone: icon, name, dividing line, description. A change in the
    // order in which the window adds them breaks this test, which is why the count is asserted
    // first.
    const auto* icon = static_cast<engine::Sprite*>(shown[0]);
    EXPECT_EQ(icon->getSpriteFrame(),
              engine::SpriteFrameCache::instance().getSpriteFrameByName("ItemIcon_Potion_M.png"));
    EXPECT_EQ(fromCentre(icon, 0.5f, 0.5f), engine::ScreenPoint(-172.0f, 0.0f));

    const auto* name = static_cast<engine::Label*>(shown[1]);
    EXPECT_EQ(name->getString(), "温かいスープ");
    EXPECT_EQ(name->getFontSize(), 32.0f);
    EXPECT_EQ(fromCentre(name, 0.0f, 0.5f), engine::ScreenPoint(-86.0f, 32.0f));

    EXPECT_EQ(shown[2]->getContentSize(), engine::Size(350.0f, 2.0f));
    EXPECT_EQ(shown[2]->getColor(), engine::Color3B(212, 215, 185));
    EXPECT_EQ(fromCentre(shown[2], 0.0f, 0.5f), engine::ScreenPoint(-96.0f, 11.0f));

    const auto* description = static_cast<engine::Label*>(shown[3]);
    EXPECT_EQ(fromCentre(description, 0.0f, 1.0f), engine::ScreenPoint(-86.0f, 0.0f));
    // Broken as a Japanese reader expects: within 320 points, and no line begins with a closing
    // mark.
    ASSERT_EQ(description->getLineCount(), 2);
    // rfind with position 0 can match only at the start of the line: it gives 0 when the line
    // begins with the mark and npos otherwise, so a mark further along does no harm.
    for (const engine::TextLine& line : description->getLayout().lines) {
        EXPECT_LE(line.width, 320.0f) << line.text;
        EXPECT_NE(line.text.rfind("。", 0), 0u) << line.text;
        EXPECT_NE(line.text.rfind("、", 0), 0u) << line.text;
    }
    EXPECT_EQ(description->getContentSize().height, 52.0f) << "two lines of 26 points";
    // The window's lower edge is 67.5 below its centre. The text starts at 0 and is 52 high, so it
    // ends at -52.
    EXPECT_GE(fromCentre(description, 0.0f, 0.0f).y, -135.0f / 2.0f) << "the text stays on the window";
}

TEST_F(ItemDetailWindowTest, AnItemWithoutAKnownKindOrTypeShowsOnlyTheBackground) {
    // The same window takes both ids in turn, and each must appear in the log exactly once, in
    // quotation marks.
    for (const char* item : {"Mystery", "NoSuchItem"}) {
        SCOPED_TRACE(item);
        window->SetScores(item);
        EXPECT_EQ(window->getChildrenCount(), 1u);
        EXPECT_EQ(log->count(std::string("\"") + item + "\""), 1);
    }
}

TEST_F(ItemDetailWindowTest, AnyTouchClosesItAndNothingBelowHearsIt) {
    window->SetScores("Sword");
    // The lower listener is added after the window, and the window must still get the touch before
    // it.
    listenBelow();

    press(engine::ScreenPoint(20.0f, 20.0f)); // far from the window
    EXPECT_NE(window->getParent(), nullptr) << "it closes on the release";
    release(engine::ScreenPoint(20.0f, 20.0f));
    EXPECT_EQ(window->getParent(), nullptr);
    EXPECT_EQ(heardBelow, 0);
}
