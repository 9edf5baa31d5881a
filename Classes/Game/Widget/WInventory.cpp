/*
 * Runs the item drawer: a panel as wide as the screen that slides in from the right by its tab, by
 * touch or by key. m_closed says where the drawer rests or is heading, and both touches and keys
 * branch on it. A touch is either a tap or a drag; a drag moves the drawer directly, and its
 * release picks the nearer end, helped by the swipe velocity. Selecting an item in the list opens
 * a command menu, whose choice goes to the game manager, for commands other than DETAIL only after
 * the drawer has slid shut.
 */
#include "Game/Widget/WInventory.h"

#include "Engine/Action/InstantActions.h"
#include "Engine/Action/MoveActions.h"
#include "Engine/Action/Sequence.h"
#include "Engine/Assets/SpriteFrame.h"
#include "Engine/Input/KeyListener.h"
#include "Engine/Input/Touch.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/NineSliceSprite.h"
#include "Game/GameFunctions.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"
#include "Game/Object/Map.h"
#include "Game/Widget/WInventoryList.h"
#include "Game/Widget/WInventoryListItem.h"
#include "Game/Widget/WItemCommandMenu.h"
#include "Game/Widget/WidgetParts.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

const char* const kDetailCommand = "DETAIL";
constexpr float kTabWidth = 64.0f;
constexpr float kSettleSeconds = 0.2f;
// An open drawer follows the finger only once it has gone this far to the right; until then the
// touch may still be a tap on a button.
constexpr float kTapSlop = 25.0f;
// Of the velocity in points per second, a tenth carries the drawer beyond the finger.
constexpr float kFlingShare = 0.1f;
constexpr uint8_t kPanelOpacity = 180;
const engine::Color3B kRuleColor(211, 215, 185);
const engine::Color3B kUnavailableTint(128, 128, 128);
const engine::Size kButtonSize(275.0f, 99.0f);
const engine::Rect kButtonCentre(49.0f, 48.0f, 1.0f, 2.0f);
constexpr int kMenuZ = 100;

// The offset is measured from the parent's centre, and the anchor decides which point of the text
// lands there: with anchor x 0 the text starts at the offset, with 1 it ends there.
engine::Label* addLabel(engine::Node* parent, const std::string& text, float size,
                        const engine::ScreenPoint& anchor, const engine::ScreenPoint& offset, int z) {
    engine::Label* label = engine::Label::create(text, kInterfaceFontFile, size);
    label->setAnchorPoint(anchor);
    label->setPosition(CalcPosition(offset, parent, eOriginPositionType::Center));
    parent->addChild(label, z);
    return label;
}

// The player's control carries the command out; the in-game scene shows "DETAIL".
void requestItemCommand(const tUUID& item, const std::string& command) {
    // The 0 is the player's actor index. Without a manager the request is dropped.
    if (GameManager* manager = GetGameManager()) {
        manager->ExecItemCommandRequestedEvent(0, item, command);
    }
}

// Pages count from 0 inside the code and from 1 on screen.
std::string pageText(int page) {
    return std::to_string(page + 1) + "/" + std::to_string(WInventoryList::kPageCount);
}

} // namespace

WInventory* WInventory::create() {
    return engine::makeObject<WInventory>();
}

bool WInventory::init() {
    if (!engine::Node::init()) {
        return false;
    }
    // Loaded before the layout, which creates its sprites by frame name.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("Texture/SpriteSheet/ItemInventory.plist",
                                                                 "Texture/SpriteSheet/ItemInventory.png");
    initializeLayout();
    initializeTouchEvent();
    initializeKeyEvent();
    return true;
}

void WInventory::initializeLayout() {
    const engine::Size visible = GetVisibleSize();
    setAnchorPoint(engine::ScreenPoint(1.0f, 0.5f));
    // The extra width is the strip that stays visible when closed. With a 640-point screen the
    // drawer is 704 wide; closed, its right edge lies 640 beyond the screen's, which puts its left
    // edge at 576 and leaves 64 points showing. Open, those 64 points lie off the left side.
    setContentSize(engine::Size(visible.width + kTabWidth, visible.height));
    placeAt(visible.width);

    m_tab = engine::Sprite::createWithSpriteFrameName("Inventory_DrawerTab.png");
    m_tab->setAnchorPoint(engine::ScreenPoint(0.0f, 0.5f));
    m_tab->setPosition(CalcPosition(engine::ScreenPoint(), this, eOriginPositionType::CenterLeft));
    addChild(m_tab);

    m_panel = CreateBorder(visible, engine::Color3B::black());
    m_panel->setOpacity(kPanelOpacity);
    m_panel->setAnchorPoint(engine::ScreenPoint(1.0f, 0.5f));
    m_panel->setPosition(CalcPosition(engine::ScreenPoint(), this, eOriginPositionType::CenterRight));
    addChild(m_panel);

    // addTitle creates the page label that the page handler subscribed in addList writes to.
    addTitle();
    addList();
    m_playerInfoButton = addButton("プレイヤー情報", engine::ScreenPoint(-150.0f, -420.0f), 19.0f,
                                   "PlayerInfoButtonIcon.png", -92.0f);
    // Nothing answers the player-info button yet: it shows grey.
    m_playerInfoButton->setCascadeColorEnabled(true);
    // With the colour cascade on, the tint also reaches the caption and the icon, which are the
    // button's children.
    m_playerInfoButton->setColor(kUnavailableTint);
    m_optionButton =
        addButton("オプション", engine::ScreenPoint(150.0f, -420.0f), 31.0f, "OptionButtonIcon.png", -82.0f);
}

void WInventory::addTitle() {
    engine::Sprite* rule = CreateBorder(engine::Size(547.0f, 5.0f), kRuleColor);
    rule->setPosition(CalcPosition(engine::ScreenPoint(0.0f, 394.0f), m_panel, eOriginPositionType::Center));
    m_panel->addChild(rule, 1);
    addLabel(m_panel, "アイテム", 32.0f, engine::ScreenPoint(0.0f, 0.5f),
             engine::ScreenPoint(-274.0f, 416.0f), 1);
    m_pageLabel = addLabel(m_panel, pageText(0), 24.0f, engine::ScreenPoint(1.0f, 0.5f),
                           engine::ScreenPoint(274.0f, 420.0f), 1);
}

void WInventory::addList() {
    m_list = WInventoryList::create();
    m_list->setPosition(CalcPosition(engine::ScreenPoint(0.0f, 60.0f), m_panel, eOriginPositionType::Center));
    m_panel->addChild(m_list, 10);
    m_subscriptions +=
        m_list->ItemSelectedEvent.Subscribe([this](int index, tUUID item) { onItemSelected(index, item); });
    m_subscriptions +=
        m_list->PageChangedEvent.Subscribe([this](int page) { m_pageLabel->setString(pageText(page)); });
}

engine::Node* WInventory::addButton(const std::string& caption, const engine::ScreenPoint& offset,
                                    float captionOffset, const std::string& iconFrame, float iconOffset) {
    engine::NineSliceSprite* button =
        engine::NineSliceSprite::createWithSpriteFrameName("ButtonBG_M_Disable.png", kButtonCentre);
    button->setContentSize(kButtonSize);
    button->setPosition(CalcPosition(offset, m_panel, eOriginPositionType::Center));
    m_panel->addChild(button, 1);
    addLabel(button, caption, 24.0f, engine::ScreenPoint(0.5f, 0.5f),
             engine::ScreenPoint(captionOffset, 0.0f), 0);
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(iconFrame);
    icon->setPosition(
        CalcPosition(engine::ScreenPoint(iconOffset, 0.0f), button, eOriginPositionType::Center));
    button->addChild(icon);
    return button;
}

void WInventory::initializeTouchEvent() {
    AddSwallowingTouchListener(
        this, [this](engine::Touch* touch) { return onTouchBegan(touch); },
        [this](engine::Touch* touch) { onTouchEnded(touch); },
        [this](engine::Touch* touch) { onTouchMoved(touch); });
}

// Turns a drawer offset into a position: 0 is fully open, the visible width fully closed. Direct
// placement and the settling actions both use it, so they agree on where the ends are.
engine::ScreenPoint WInventory::positionAt(float offset) const {
    return CalcPosition(engine::ScreenPoint(offset, 0.0f), nullptr, eOriginPositionType::CenterRight);
}

void WInventory::placeAt(float offset) {
    setPosition(positionAt(offset));
}

float WInventory::draggedOffset(const engine::Touch* touch) const {
    // Measured from where the touch began instead of adding up steps, so movement past an end that
    // was clamped away does not shift the drawer when the finger comes back. From closed on a
    // 640-point screen, a finger 200 points to the left gives 640 - 200 = 440.
    const float dx = touch->getLocation().x - touch->getStartLocation().x;
    return dx + (m_closed ? GetVisibleSize().width : 0.0f);
}

bool WInventory::onTouchBegan(engine::Touch* touch) {
    // A touch on the open drawer starts as a possible tap; on the closed one it is a drag from the
    // first move.
    m_tapMode = !m_closed;
    return NodeHitTest(m_tab, touch) || NodeHitTest(m_panel, touch);
}

void WInventory::onTouchMoved(engine::Touch* touch) {
    if (m_tapMode) {
        // 24 points to the right is still a tap, 25 is a drag. Moving left gives a negative
        // distance and never leaves tap mode. The mode does not switch back within a touch,
        // because this branch is no longer reached.
        m_tapMode = touch->getLocation().x - touch->getStartLocation().x < kTapSlop;
        return;
    }
    m_swipe.AddSampling(touch->getDelta());
    placeAt(std::clamp(draggedOffset(touch), 0.0f, GetVisibleSize().width));
}

void WInventory::onTouchEnded(engine::Touch* touch) {
    if (m_tapMode) {
        // The drawer has not moved in tap mode, so there is nothing to settle, and a release
        // beside both buttons does nothing.
        if (NodeHitTest(m_playerInfoButton, touch)) {
            PlayerInfoEvent();
        } else if (NodeHitTest(m_optionButton, touch)) {
            onOptionButtonTapped();
        }
        return;
    }
    // The final step goes in before the velocity is read. Adding it also drops the steps older
    // than the sampling window, so a finger that rested before letting go keeps no speed from its
    // earlier movement.
    m_swipe.AddSampling(touch->getDelta());
    const float width = GetVisibleSize().width;
    const float fling = m_swipe.GetCurrentVelocity().x * kFlingShare;
    // draggedOffset still reads the old m_closed here, as the assignment comes last. Opened on a
    // 640-point screen, dragged 200 to the right and let go at 1500 points per second, the drawer
    // counts as 200 + 150 = 350; that is beyond 320, so it closes. Exactly half stays open.
    m_closed = std::clamp(draggedOffset(touch) + fling, 0.0f, width) > width / 2.0f;
    runAction(engine::MoveTo::create(kSettleSeconds, positionAt(m_closed ? width : 0.0f)));
}

// Serves both the tap and the O key. The sound needs a manager; the event is raised either way.
void WInventory::onOptionButtonTapped() {
    if (const GameManager* manager = GetGameManager()) {
        manager->PlaySE(eSEType::PressOK);
    }
    OptionsEvent();
}

void WInventory::open() {
    // Set before the slide begins, so keys pressed during it already go to the open drawer.
    m_closed = false;
    runAction(engine::MoveTo::create(kSettleSeconds, positionAt(0.0f)));
}

void WInventory::requestClose(std::function<void()> then) {
    // The drawer counts as closed from this moment, while the callback waits for the end of the
    // slide. Meanwhile the stick is already free for the player again.
    m_closed = true;
    runAction(
        engine::Sequence::create(engine::MoveTo::create(kSettleSeconds, positionAt(GetVisibleSize().width)),
                                 engine::CallFunc::create(std::move(then))));
}

void WInventory::onItemSelected(int index, tUUID item) {
    GameManager* manager = GetGameManager();
    const Actor* player = manager ? manager->GetActor(0) : nullptr;
    tItemData data;
    // There may be no row widget for the index; without one the menu would have nothing to stand
    // beside, so the selection is ignored.
    WInventoryListItem* row = m_list->GetListItemWidget(index);
    if (!player || !row || !manager->FindItemDataByUUID(data, item)) {
        return;
    }
    tMapItemData underfoot;
    const Map* map = manager->GetMapInstance();
    // Decides between two commands that exclude each other: with an item underfoot SWAP is offered
    // and PUT is not, otherwise the reverse. In the same way an equipped item loses EQUIP and any
    // other loses UNEQUIP. PICKUP is left out in both cases, as the item is already carried.
    const bool onFloorItem = map && map->GetItem(underfoot, player->GetCurrentIndex());
    const std::vector<std::string> excluded = {"PICKUP", onFloorItem ? "PUT" : "SWAP",
                                               player->IsEquippedItem(item) ? "EQUIP" : "UNEQUIP"};

    // The two left columns open their menu to the right of the row, the two right ones to its left.
    const bool opensRight = (index % WInventoryList::kItemsPerPage) % WInventoryList::kColumns < 2;
    WItemCommandMenu* menu = WItemCommandMenu::create();
    // The menu is anchored on the edge that faces the row, so it extends away from it.
    menu->setAnchorPoint(engine::ScreenPoint(opensRight ? 0.0f : 1.0f, 0.5f));
    const engine::ScreenPoint side =
        CalcPosition(engine::ScreenPoint(), row,
                     opensRight ? eOriginPositionType::CenterRight : eOriginPositionType::CenterLeft);
    // The side point is in the row's space, but the menu is a child of the panel; going through
    // world space converts it. As the panel's child at kMenuZ it is drawn above the list, which
    // sits at 10.
    menu->setPosition(m_panel->convertToNodeSpace(row->convertToWorldSpace(side)));
    m_panel->addChild(menu, kMenuZ);
    menu->UpdateScores(data.CommandIds, excluded);
    // A menu opened by a key shows its highlight at once.
    if (m_selectingByKey) {
        menu->HighlightFirstCommand();
    }
    // The item is captured by value because the choice comes after this method has returned.
    m_menuCommand =
        menu->CommandEvent.Subscribe([this, item](std::string command) { onCommandChosen(item, command); });
}

void WInventory::onCommandChosen(const tUUID& item, const std::string& command) {
    // DETAIL leaves the drawer open and is requested at once.
    if (command == kDetailCommand) {
        requestItemCommand(item, command);
        return;
    }
    // The lambda holds copies: it runs after the slide, when the references passed in may no
    // longer be valid.
    requestClose([item, command]() { requestItemCommand(item, command); });
}

// --- Keys ---

void WInventory::initializeKeyEvent() {
    engine::KeyListener* listener = engine::KeyListener::create();
    listener->onKeyPressed = [this](const engine::KeyPress& press) { return onKeyPressed(press); };
    // Open, the drawer keeps the stick from the player, who would walk under it.
    listener->onStickMoved = [this](const engine::ScreenPoint&) { return !m_closed; };
    addKeyListener(listener);
}

bool WInventory::onKeyPressed(const engine::KeyPress& press) {
    const bool toggle = press.key == engine::Key::I || press.key == engine::Key::PadY;
    if (m_closed) {
        // Closed, the drawer takes only a fresh press of its own key without Ctrl or Alt.
        // Returning false leaves every other press to the rest of the game.
        if (!toggle || press.repeat || press.ctrl || press.alt) {
            return false;
        }
        open();
        return true;
    }
    // Open, it claims every press, used or not, so none reaches the game beneath. Held keys are
    // claimed too but have no effect after the first press.
    if (press.repeat) {
        return true;
    }
    if (toggle || IsBackKey(press.key)) {
        // Nothing has to follow this close, but requestClose passes its callback on unchecked, so
        // it gets one that does nothing.
        requestClose([]() {});
    } else if (press.key == engine::Key::O) {
        onOptionButtonTapped();
    } else if (const int page = KeyPageStep(press.key)) {
        m_list->TurnPage(page);
    } else if (IsConfirmKey(press.key)) {
        // The flag tells onItemSelected that a key made the choice. It is up only during the call,
        // so the list must raise ItemSelectedEvent before SelectHighlighted returns; a later tap
        // then finds it down.
        m_selectingByKey = true;
        m_list->SelectHighlighted();
        m_selectingByKey = false;
    } else if (KeyStepAcross(press.key) != 0 || KeyStepDown(press.key) != 0) {
        m_list->MoveHighlight(KeyStepAcross(press.key), KeyStepDown(press.key));
    }
    return true;
}
