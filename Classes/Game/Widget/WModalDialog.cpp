/*
 * Puts a question on a panel with two buttons and turns a touch or a key into one of two answers.
 * Both input paths end in answer, which raises the matching event and then calls close. Input that
 * matches neither answer falls through without effect. The layout comes before the listeners,
 * since the touch path tests against the button nodes it creates.
 */
#include "Game/Widget/WModalDialog.h"

#include "Engine/Scene/NineSliceSprite.h"
#include "Game/GameFunctions.h"
#include "Game/Widget/WindowParts.h"

namespace {

constexpr float kTextSize = 30.0f;
const engine::Size kDialogSize(514.0f, 135.0f);
const engine::Size kPanelSize(578.0f, 233.0f);
const engine::Size kButtonSize(275.0f, 99.0f);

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
    // A default place; an owner that adds the dialog as its own child sets the position again
    // after create, as WOptionWindow does.
    setPosition(CalcPosition(engine::ScreenPoint(), nullptr, eOriginPositionType::Center));

    engine::NineSliceSprite* panel = CreateWindowPanel(kPanelSize);
    panel->setPosition(CalcPosition(engine::ScreenPoint(0.0f, 52.0f), this, eOriginPositionType::Center));
    addChild(panel, 0);
    AddCentredLabel(panel, message, kTextSize);

    // Centres 300 points apart with buttons 275 wide leave a gap of 25. The nodes are kept as
    // targets for the touch test.
    m_yesButton = createButton("はい", engine::ScreenPoint(-150.0f, -128.0f));
    m_noButton = createButton("いいえ", engine::ScreenPoint(150.0f, -128.0f));
}

engine::Node* WModalDialog::createButton(const std::string& text, const engine::ScreenPoint& offset) {
    engine::NineSliceSprite* button = CreateRowButton("ButtonBG_M_Disable.png", kButtonSize);
    button->setPosition(CalcPosition(offset, this, eOriginPositionType::Center));
    addChild(button, 1);
    AddCentredLabel(button, text, kTextSize);
    return button;
}

void WModalDialog::initializeTouchEvent() {
    ListenToEveryTouch(this, [this](engine::Touch* touch) { onTouchEnded(touch); });
    // Enter or the pad's A says yes; Esc or B turns the question down, as closing any window does.
    ListenToEveryKey(this, [this](const engine::KeyPress& press) {
        if (press.key == engine::Key::Y || IsConfirmKey(press.key)) {
            answer(true);
        } else if (press.key == engine::Key::N || IsBackKey(press.key)) {
            answer(false);
        }
    });
}

void WModalDialog::onTouchEnded(engine::Touch* touch) {
    if (NodeHitTest(m_yesButton, touch)) {
        answer(true);
    } else if (NodeHitTest(m_noButton, touch)) {
        answer(false);
    }
}

// The event goes out before the removal, so its handlers run while the dialog is still attached to
// its parent.
void WModalDialog::answer(bool yes) {
    if (yes) {
        YesEvent();
    } else {
        NoEvent();
    }
    close();
}

void WModalDialog::close() {
    removeFromParent();
    PlayConfirmSound();
}
