/*
 * Builds an empty window at creation and fills it afterwards from the game's tables. init lays out
 * the background and registers the listeners, which remove the window. SetScores then resolves the
 * item, follows its type to the icon and adds icon, name, rule and description as children, placed
 * by offsets from the window's centre. It adds without clearing, so a window is to be filled once.
 */
#include "Game/Widget/WItemDetailWindow.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/NineSliceSprite.h"
#include "Game/GameFunctions.h"
#include "Game/GameInstance.h"
#include "Game/Widget/WidgetParts.h"
#include "Game/Widget/WindowParts.h"

namespace {

const engine::Size kWindowSize(514.0f, 135.0f);
const engine::Color3B kRuleColor(212, 215, 185);
constexpr float kNameSize = 32.0f;
constexpr float kDescriptionSize = 20.0f;
constexpr float kDescriptionWidth = 320.0f;
constexpr float kDescriptionLineHeight = 26.0f;
constexpr int kTextZ = 1;

} // namespace

WItemDetailWindow* WItemDetailWindow::create() {
    return engine::makeObject<WItemDetailWindow>();
}

bool WItemDetailWindow::init() {
    if (!engine::Node::init()) {
        return false;
    }
    initializeLayout();
    initializeTouchEvent();
    return true;
}

void WItemDetailWindow::initializeLayout() {
    LayOutWindow(*this, kWindowSize);
}

void WItemDetailWindow::SetScores(const std::string& itemId) {
    const GameInstance* tables = GameInstance::getInstance();
    tItemData item;
    tItemTypeData type;
    // The type lookup needs the ItemType that the first lookup writes into item; || stops at an
    // unknown item, so the second lookup never runs on an unfilled record.
    if (!tables->FindItemDataById(item, itemId) || !tables->FindItemTypeDataById(type, item.ItemType)) {
        engine::log("WItemDetailWindow: no item \"%s\" with a known type to describe", itemId.c_str());
        return;
    }
    const auto atCentre = [this](float x, float y) {
        return CalcPosition(engine::ScreenPoint(x, y), this, eOriginPositionType::Center);
    };
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(type.IconName_M);
    icon->setPosition(atCentre(-172.0f, 0.0f));
    addChild(icon, kTextZ);

    engine::Label* name = engine::Label::create(item.DisplayName, kInterfaceFontFile, kNameSize);
    name->setAnchorPoint(engine::ScreenPoint(0.0f, 0.5f));
    name->setPosition(atCentre(-86.0f, 32.0f));
    addChild(name, kTextZ);

    engine::Sprite* rule = CreateBorder(engine::Size(350.0f, 2.0f), kRuleColor);
    rule->setAnchorPoint(engine::ScreenPoint(0.0f, 0.5f));
    rule->setPosition(atCentre(-96.0f, 11.0f));
    addChild(rule, kTextZ);

    engine::Label* description =
        engine::Label::create(item.Description, kInterfaceFontFile, kDescriptionSize);
    // The text column runs from x -86 to -86 + 320 = 234, inside the window's right half of 257.
    description->setMaxLineWidth(kDescriptionWidth);
    description->setLineHeight(kDescriptionLineHeight);
    // Hung by its top left corner, the text keeps its first line in place and grows downwards as
    // it wraps.
    description->setAnchorPoint(engine::ScreenPoint(0.0f, 1.0f));
    description->setPosition(atCentre(-86.0f, 0.0f));
    addChild(description, kTextZ);
}

void WItemDetailWindow::initializeTouchEvent() {
    ListenToEveryTouch(this, [this](engine::Touch*) { removeFromParent(); });
    CloseOnEscape(this);
}
