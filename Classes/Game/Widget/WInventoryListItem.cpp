/*
 * Draws one inventory slot from an item's identifier. UpdateScores looks the live item up and
 * remembers its identifier, then SetScores turns its kind and amount into frame, icon, name and
 * count with the help of the game's tables. The frame sprite is shared by the normal, worn and
 * selected looks, so whichever call sets it last decides what is seen.
 */
#include "Game/Widget/WInventoryListItem.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/Sprite.h"
#include "Game/GameFunctions.h"
#include "Game/GameInstance.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"
#include "Game/Widget/WidgetParts.h"

namespace {

// Frames are looked up by these exact strings, so the spelling has to match the sprite frames' own
// names.
const char* const kNormalFrame = "InvenrotyListItemFrame_Normal.png";
const char* const kSelectFrame = "InvenrotyListItemFrame_Select.png";
const char* const kEquipFrame = "InvenrotyListItemFrame_Equip.png";
// Four of these across and three down fill the list's 560 × 600 page exactly. WInventoryList also
// divides tap positions by this size, so the two must change together.
const engine::Size kRowSize(140.0f, 200.0f);
const engine::Color3B kNameColor(214, 218, 187);
constexpr float kTextSize = 20.0f;
constexpr float kNameWidth = 110.0f;
constexpr float kNameLineHeight = 24.0f;

// The player is taken to be actor 0. Without a manager or that actor, nothing counts as worn.
bool isWornByPlayer(const tUUID& item) {
    const GameManager* manager = GetGameManager();
    const Actor* player = manager ? manager->GetActor(0) : nullptr;
    return player && player->IsEquippedItem(item);
}

} // namespace

WInventoryListItem* WInventoryListItem::create() {
    return engine::makeObject<WInventoryListItem>();
}

bool WInventoryListItem::init() {
    if (!engine::Node::init()) {
        return false;
    }
    initializeLayout();
    return true;
}

void WInventoryListItem::initializeLayout() {
    setContentSize(kRowSize);
    setAnchorPoint(engine::ScreenPoint(0.5f, 0.5f));

    m_frameSprite = engine::Sprite::createWithSpriteFrameName(kNormalFrame);
    m_frameSprite->setAnchorPoint(engine::ScreenPoint(0.5f, 1.0f));
    m_frameSprite->setPosition(CalcPosition(engine::ScreenPoint(), this, eOriginPositionType::TopCenter));
    addChild(m_frameSprite, 0);

    m_nameLabel = engine::Label::create("", kInterfaceFontFile, kTextSize);
    m_nameLabel->setHorizontalAlignment(engine::TextHAlign::Left);
    m_nameLabel->setVerticalAlignment(engine::TextVAlign::Top);
    m_nameLabel->setMaxLineWidth(kNameWidth);
    m_nameLabel->setLineHeight(kNameLineHeight);
    m_nameLabel->setTextColor(kNameColor);
    m_nameLabel->setAnchorPoint(engine::ScreenPoint(0.0f, 1.0f));
    // The text box is centred: it starts 55 points left of the middle and leaves 15 points free on
    // either side. Its top is 48 points above the row's bottom, room for two lines of 24.
    m_nameLabel->setPosition(CalcPosition(engine::ScreenPoint(-kNameWidth / 2.0f, 48.0f), this,
                                          eOriginPositionType::BottomCenter));
    addChild(m_nameLabel, 0);
}

void WInventoryListItem::UpdateScores(const tUUID& item) {
    // Clearing first means that a failed lookup leaves the row blank with the empty identifier,
    // which the list reads as nothing to select.
    clearScores();
    const GameManager* manager = GetGameManager();
    tItemObjectData data;
    if (!manager || !manager->GetItem(data, item)) {
        return;
    }
    // Must be stored before SetScores, which asks by m_uuid whether the item is worn.
    m_uuid = item;
    SetScores(data.itemId, data.amount);
}

void WInventoryListItem::SetScores(const std::string& itemId, int amount) {
    clearContent();
    // Chosen before the table lookups, so an item of an unknown kind can still show the worn
    // frame. A direct call to SetScores goes by the identifier stored last, not by itemId.
    m_frameSprite->setSpriteFrame(isWornByPlayer(m_uuid) ? kEquipFrame : kNormalFrame);
    const GameInstance* tables = GameInstance::getInstance();
    tItemData item;
    tItemTypeData type;
    // The order matters: the type is looked up with item.ItemType, which the first lookup fills
    // in.
    if (!tables->FindItemDataById(item, itemId) || !tables->FindItemTypeDataById(type, item.ItemType)) {
        if (m_reportedItemId != itemId) {
            engine::log("WInventoryListItem: no item \"%s\" with a known type to show; the row stays blank",
                        itemId.c_str());
            m_reportedItemId = itemId;
        }
        return;
    }
    // A kind that could be shown ends the silence, so an unknown kind that comes back later is
    // logged again. An empty slot in between does not reset it.
    m_reportedItemId.clear();
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(type.IconName_M);
    icon->setPosition(
        CalcPosition(engine::ScreenPoint(0.0f, -72.0f), m_frameSprite, eOriginPositionType::TopCenter));
    m_frameSprite->addChild(icon);
    m_nameLabel->setString(item.DisplayName);
    if (type.IsVisibleAmount) {
        addAmount(type.DisplayAmountOperator, amount);
    }
}

// The sign starts 45 points left of the middle and the number ends 45 points right of it. The
// number is anchored at its right edge, so more digits grow towards the sign.
void WInventoryListItem::addAmount(const std::string& operatorText, int amount) {
    engine::Label* sign = engine::Label::create(operatorText, kInterfaceFontFile, kTextSize);
    sign->setAnchorPoint(engine::ScreenPoint(0.0f, 0.5f));
    sign->setPosition(
        CalcPosition(engine::ScreenPoint(-45.0f, 21.0f), m_frameSprite, eOriginPositionType::BottomCenter));
    m_frameSprite->addChild(sign);
    engine::Label* value = engine::Label::create(std::to_string(amount), kInterfaceFontFile, kTextSize);
    value->setAnchorPoint(engine::ScreenPoint(1.0f, 0.5f));
    value->setPosition(
        CalcPosition(engine::ScreenPoint(45.0f, 21.0f), m_frameSprite, eOriginPositionType::BottomCenter));
    m_frameSprite->addChild(value);
}

void WInventoryListItem::SetSelect(bool selected) {
    // Deselecting gives the normal frame even to a worn item; only SetScores chooses the worn one.
    m_frameSprite->setSpriteFrame(selected ? kSelectFrame : kNormalFrame);
}

void WInventoryListItem::clearScores() {
    clearContent();
    m_uuid = tUUID();
}

void WInventoryListItem::clearContent() {
    m_frameSprite->setSpriteFrame(kNormalFrame);
    // The icon and the amount labels are children of the frame and are made anew on each fill, so
    // this removes them. The name label is a child of the row and survives, so its text is emptied
    // instead.
    m_frameSprite->removeAllChildren();
    m_nameLabel->setString("");
}
