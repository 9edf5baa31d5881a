/*
 * Checks what one inventory row shows for an item: its frame picture, icon, amount and name, and
 * how these go blank again. SetUp loads the sprite sheet, then puts a row of its own into the
 * scene, and the tests call UpdateScores after each change to the item. onFrame turns the children
 * of the frame sprite into short words in child order, which lets a test compare the whole content
 * at once, while inRow turns a point of a part into the row's coordinates.
 */
#include "Game/Widget/WInventoryListItem.h"

#include "Engine/Assets/SpriteFrame.h"
#include "Engine/Scene/Label.h"
#include "Game/Object/GameManager.h"
#include "game/Widget/InventoryWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

engine::SpriteFrame* frame(const std::string& name) {
    // Frames are compared by address, so a match means that the row shows the very frame the cache
    // holds under that name.
    return engine::SpriteFrameCache::instance().getSpriteFrameByName(name);
}

class InventoryListItemTest : public inventorytest::InventoryWorld {
protected:
    void SetUp() override {
        InventoryWorld::SetUp();
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(
            "Texture/SpriteSheet/ItemInventory.plist", "Texture/SpriteSheet/ItemInventory.png");
        row = WInventoryListItem::create();
        row->setPosition(engine::ScreenPoint(320.0f, 480.0f));
        scene->addChild(row);
    }
    engine::SpriteFrame* shownFrame() const { return row->getFrameSprite()->getSpriteFrame(); }
    // The icon and amount texts on the frame.
    std::vector<std::string> onFrame() const {
        std::vector<std::string> out;
        // Children that are neither a label nor a sprite are left out. An icon other than the two
        // known ones reads as "other icon", so a wrong picture still shows up in a comparison.
        for (engine::Node* child : row->getFrameSprite()->getChildren()) {
            if (const auto* label = dynamic_cast<engine::Label*>(child)) {
                out.push_back(label->getString());
            } else if (const auto* icon = dynamic_cast<engine::Sprite*>(child)) {
                out.push_back(icon->getSpriteFrame() == frame("ItemIcon_Sword_M.png")    ? "sword icon"
                              : icon->getSpriteFrame() == frame("ItemIcon_Potion_M.png") ? "potion icon"
                                                                                         : "other icon");
            }
        }
        return out;
    }
    // A point of the child's box, as fractions of its size, from the row's bottom-left corner.
    engine::ScreenPoint inRow(const engine::Node* child, float fx, float fy) const {
        const engine::Size size = child->getContentSize();
        // Goes through world coordinates because the child may sit deeper than directly under the
        // row. For the frame sprite, fractions 0.5 and 1 give (70, 200), the middle of the top
        // edge of the 140 by 200 row.
        return row->convertToNodeSpace(
            child->convertToWorldSpace(engine::ScreenPoint(size.width * fx, size.height * fy)));
    }

    WInventoryListItem* row = nullptr;
};

} // namespace

TEST_F(InventoryListItemTest, ShowsTheIconNameAndTheAmountWhereTheTypeShowsIt) {
    EXPECT_EQ(row->getContentSize(), engine::Size(140.0f, 200.0f));
    EXPECT_EQ(shownFrame(), frame("InvenrotyListItemFrame_Normal.png"));
    EXPECT_EQ(inRow(row->getFrameSprite(), 0.5f, 1.0f), engine::ScreenPoint(70.0f, 200.0f));

    const tUUID sword = give("Sword", 3);
    row->UpdateScores(sword);
    EXPECT_EQ(row->getUUID(), sword);
    EXPECT_EQ(onFrame(), (std::vector<std::string>{"sword icon", "+", "3"}));
    EXPECT_EQ(row->getNameLabel()->getString(), "銅の剣");
    EXPECT_EQ(inRow(row->getNameLabel(), 0.0f, 1.0f), engine::ScreenPoint(15.0f, 48.0f));
    EXPECT_EQ(row->getNameLabel()->getTextColor(), engine::Color3B(214, 218, 187));
    const std::vector<engine::Node*>& parts = row->getFrameSprite()->getChildren();
    const engine::Size frameSize = row->getFrameSprite()->getContentSize();
    EXPECT_EQ(inRow(parts[0], 0.5f, 0.5f),
              inRow(row->getFrameSprite(), 0.5f, 1.0f) + engine::ScreenPoint(0, -72));
    // The plus sign is anchored at its left end and the number at its right end, 45 points either
    // side of the middle, so a longer number grows inwards and the outer edges stay put.
    EXPECT_EQ(parts[1]->getPosition(), engine::ScreenPoint(frameSize.width / 2.0f - 45.0f, 21.0f));
    EXPECT_EQ(parts[1]->getAnchorPoint(), engine::ScreenPoint(0.0f, 0.5f));
    EXPECT_EQ(parts[2]->getPosition(), engine::ScreenPoint(frameSize.width / 2.0f + 45.0f, 21.0f));
    EXPECT_EQ(parts[2]->getAnchorPoint(), engine::ScreenPoint(1.0f, 0.5f));

    row->UpdateScores(give("Soup"));
    EXPECT_EQ(onFrame(), std::vector<std::string>{"potion icon"}) << "a drink shows no amount";
    EXPECT_EQ(row->getNameLabel()->getString(), "温かいスープ");
    EXPECT_LE(row->getNameLabel()->getLineCount(), 2) << "a long name wraps within the row";
    // The name begins 15 points in, so a line of at most 110 ends by 125, leaving 15 points free
    // at the right edge too.
    for (const engine::TextLine& line : row->getNameLabel()->getLayout().lines) {
        EXPECT_LE(line.width, 110.0f);
    }
}

TEST_F(InventoryListItemTest, AWornItemShowsTheEquipFrame) {
    const tUUID sword = give("Sword");
    player->EquipItem(sword, false);
    row->UpdateScores(sword);
    EXPECT_EQ(shownFrame(), frame("InvenrotyListItemFrame_Equip.png"));
    player->UnequipItem(sword, false);
    row->UpdateScores(sword);
    EXPECT_EQ(shownFrame(), frame("InvenrotyListItemFrame_Normal.png"));
    row->SetSelect(true);
    EXPECT_EQ(shownFrame(), frame("InvenrotyListItemFrame_Select.png"));
    row->SetSelect(false);
    EXPECT_EQ(shownFrame(), frame("InvenrotyListItemFrame_Normal.png"));
}

TEST_F(InventoryListItemTest, ClearingOrAnEmptySlotLeavesTheRowBlankAndShowingNoItem) {
    const tUUID sword = give("Sword");
    player->EquipItem(sword, false);
    row->UpdateScores(sword);
    // The sword is worn, so clearing must also put the normal frame back in place of the equip
    // frame.
    row->clearScores();
    EXPECT_EQ(row->getUUID(), tUUID());
    EXPECT_TRUE(onFrame().empty());
    EXPECT_EQ(row->getNameLabel()->getString(), "");
    EXPECT_EQ(shownFrame(), frame("InvenrotyListItemFrame_Normal.png"));

    row->UpdateScores(sword);
    row->UpdateScores(tUUID());
    EXPECT_EQ(row->getUUID(), tUUID());
    EXPECT_TRUE(onFrame().empty());
    EXPECT_EQ(shownFrame(), frame("InvenrotyListItemFrame_Normal.png"));
}

TEST_F(InventoryListItemTest, AKindOrTypeTheTablesDoNotKnowLeavesTheRowBlankWithOneLogLine) {
    for (const char* kind : {"Mystery", "Ghost"}) {
        SCOPED_TRACE(kind);
        const tUUID odd = give(kind);
        row->UpdateScores(odd);
        // The second call on the same item must add no second log line. The count is taken per
        // kind, as the kind is part of the text.
        row->UpdateScores(odd);
        EXPECT_TRUE(onFrame().empty());
        EXPECT_EQ(row->getNameLabel()->getString(), "");
        EXPECT_EQ(log->count(std::string("WInventoryListItem: no item \"") + kind + "\""), 1);
    }
    row->UpdateScores(give("Sword"));
    EXPECT_EQ(row->getNameLabel()->getString(), "銅の剣") << "the row still shows what it can";
}
