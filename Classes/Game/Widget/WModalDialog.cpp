#include "Game/Widget/WModalDialog.h"

#include "Engine/Input/TouchListener.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/NineSliceSprite.h"
#include "Game/GameFunctions.h"
#include "Game/Object/GameManager.h"

namespace {

const char* const kFont = "fonts/mplus-2p-regular.ttf";
constexpr float kTextSize = 30.0f;
const engine::Size kDialogSize(514.0f, 135.0f);
const engine::Size kPanelSize(578.0f, 233.0f);
const engine::Size kButtonSize(275.0f, 99.0f);
const engine::Rect kPanelCentre(31.0f, 31.0f, 2.0f, 2.0f);
const engine::Rect kButtonCentre(49.0f, 48.0f, 1.0f, 2.0f);

} // namespace

WModalDialog* WModalDialog::create(const std::string& message) {
    return engine::makeObject<WModalDialog>(message);
}

bool WModalDialog::init(const std::string& message) {
    if (!engine::Node::init()) {
        return false;
    }
    initializeLayout(message);
    initializeTouchEvent();
    return true;
}

void WModalDialog::initializeLayout(const std::string& message) {
    setContentSize(kDialogSize);
    setAnchorPoint(engine::ScreenPoint(0.5f, 0.5f));
    setPosition(CalcPosition(engine::ScreenPoint(), nullptr, eOriginPositionType::Center));

    engine::NineSliceSprite* panel =
        engine::NineSliceSprite::createWithSpriteFrameName("ItemDetailWindowBG.png", kPanelCentre);
    panel->setContentSize(kPanelSize);
    panel->setPosition(CalcPosition(engine::ScreenPoint(0.0f, 52.0f), this, eOriginPositionType::Center));
    addChild(panel, 0);
    engine::Label* text = engine::Label::create(message, kFont, kTextSize);
    text->setPosition(CalcPosition(engine::ScreenPoint(), panel, eOriginPositionType::Center));
    panel->addChild(text);

    m_yesButton = createButton("はい", engine::ScreenPoint(-150.0f, -128.0f));
    m_noButton = createButton("いいえ", engine::ScreenPoint(150.0f, -128.0f));
}

engine::Node* WModalDialog::createButton(const std::string& text, const engine::ScreenPoint& offset) {
    engine::NineSliceSprite* button =
        engine::NineSliceSprite::createWithSpriteFrameName("ButtonBG_M_Disable.png", kButtonCentre);
    button->setContentSize(kButtonSize);
    button->setPosition(CalcPosition(offset, this, eOriginPositionType::Center));
    addChild(button, 1);
    engine::Label* label = engine::Label::create(text, kFont, kTextSize);
    label->setPosition(CalcPosition(engine::ScreenPoint(), button, eOriginPositionType::Center));
    button->addChild(label);
    return button;
}

void WModalDialog::initializeTouchEvent() {
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::TouchEvent*) { return true; };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::TouchEvent*) { onTouchEnded(touch); };
    addTouchListener(listener);
}

void WModalDialog::onTouchEnded(engine::Touch* touch) {
    if (NodeHitTest(m_yesButton, touch)) {
        YesEvent();
        close();
    } else if (NodeHitTest(m_noButton, touch)) {
        NoEvent();
        close();
    }
}

void WModalDialog::close() {
    removeFromParent();
    if (const GameManager* manager = GetGameManager()) {
        manager->PlaySE(eSEType::PressOK);
    }
}
