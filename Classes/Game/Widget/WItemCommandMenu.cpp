/*
 * Shows a vertical stack of command buttons and reports the chosen one through CommandEvent, after
 * which the menu removes itself from its parent. UpdateScores has to fill it first, since touch
 * and key handling both rely on the button size and on m_shownCommands, which lists the commands
 * from top to bottom. Touches and the confirm key meet in choose, where an index outside the list
 * means closing without a command.
 */
#include "Game/Widget/WItemCommandMenu.h"

#include "Engine/Core/Log.h"
#include "Engine/Input/Touch.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/Sprite.h"
#include "Game/GameFunctions.h"
#include "Game/GameInstance.h"
#include "Game/Object/GameManager.h"
#include "Game/Widget/WidgetParts.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kCaptionSize = 26.0f;

} // namespace

WItemCommandMenu* WItemCommandMenu::create() {
    return engine::makeObject<WItemCommandMenu>();
}

bool WItemCommandMenu::init() {
    if (!engine::Node::init()) {
        return false;
    }
    setAnchorPoint(engine::ScreenPoint(0.5f, 0.5f));
    initializeTouchEvent();
    return true;
}

// Meant for a freshly made menu: it adds buttons from y = 0 upwards and removes none.
void WItemCommandMenu::UpdateScores(const std::vector<std::string>& commandIds,
                                    const std::vector<std::string>& excluded) {
    float y = 0.0f;
    // Walked backwards because y grows upwards: the last command lands at the bottom and the first
    // on top. With A, B, C and B excluded, C sits at 0 and A one button height above, with no gap.
    for (auto id = commandIds.rbegin(); id != commandIds.rend(); ++id) {
        if (std::find(excluded.begin(), excluded.end(), *id) != excluded.end()) {
            continue;
        }
        engine::Node* button = createCommandButton(*id);
        if (!button) {
            continue;
        }
        button->setPosition(engine::ScreenPoint(0.0f, y));
        addChild(button);
        m_buttonSize = button->getContentSize();
        y += m_buttonSize.height;
        // Inserted at the front to undo the backward walk, so that index 0 is the top button.
        // Skipped commands never get here, which keeps indices and buttons in step.
        m_shownCommands.insert(m_shownCommands.begin(), *id);
    }
    // Counts only the buttons made; the hit test and commandIndexAt depend on this size.
    setContentSize(
        engine::Size(m_buttonSize.width, m_buttonSize.height * static_cast<float>(m_shownCommands.size())));
}

engine::Node* WItemCommandMenu::createCommandButton(const std::string& commandId) const {
    tItemCommand command;
    if (!GameInstance::getInstance()->FindItemCommandById(command, commandId)) {
        engine::log("WItemCommandMenu: the command table has no \"%s\"; it gets no button",
                    commandId.c_str());
        return nullptr;
    }
    engine::Sprite* button = engine::Sprite::createWithSpriteFrameName("ItemCommandButton_Normal.png");
    // Anchored at the bottom left corner, so that a button's position is the lower edge of its
    // place in the stack.
    button->setAnchorPoint(engine::ScreenPoint(0.0f, 0.0f));
    engine::Label* caption = engine::Label::create(command.DisplayName, kInterfaceFontFile, kCaptionSize);
    caption->setPosition(CalcPosition(engine::ScreenPoint(), button, eOriginPositionType::Center));
    button->addChild(caption);
    return button;
}

void WItemCommandMenu::initializeTouchEvent() {
    AddSwallowingTouchListener(
        this, [this](engine::Touch* touch) { return onTouchBegan(touch); },
        [this](engine::Touch* touch) { onTouchEnded(touch); });
    ListenToEveryKey(this, [this](const engine::KeyPress& press) { onKeyPressed(press); });
}

bool WItemCommandMenu::onTouchBegan(engine::Touch* touch) {
    // Touches outside are taken as well, because letting go of one is what closes the menu.
    m_beganOutside = !NodeHitTest(this, touch);
    return true;
}

void WItemCommandMenu::onTouchEnded(engine::Touch* touch) {
    // A touch that began outside chooses nothing, even if the finger is lifted over a button.
    choose(m_beganOutside ? -1 : commandIndexAt(touch->getLocation()));
}

void WItemCommandMenu::choose(int index) {
    if (index >= 0 && index < static_cast<int>(m_shownCommands.size())) {
        CommandEvent(m_shownCommands[static_cast<size_t>(index)]);
        if (const GameManager* manager = GetGameManager()) {
            manager->PlaySE(eSEType::PressOK);
        }
    }
    // Comes last, since the parent may hold the last reference to the menu and no member may be
    // used after that.
    removeFromParent();
}

void WItemCommandMenu::onKeyPressed(const engine::KeyPress& press) {
    if (IsBackKey(press.key)) {
        removeFromParent();
    } else if (IsConfirmKey(press.key)) {
        // Confirming without a highlight does nothing and leaves the menu open.
        if (m_highlighted >= 0) {
            choose(m_highlighted);
        }
    } else if (const int step = KeyStepDown(press.key)) {
        // The first direction key shows the highlight on the top button, whether it points up or
        // down.
        highlight(m_highlighted < 0 ? 0 : m_highlighted + step);
    }
}

void WItemCommandMenu::HighlightFirstCommand() {
    highlight(0);
}

// The highlight stops at the top and the bottom button.
void WItemCommandMenu::highlight(int index) {
    const int count = static_cast<int>(m_shownCommands.size());
    if (count == 0) {
        return;
    }
    m_highlighted = std::clamp(index, 0, count - 1);
    if (!m_highlight) {
        // Made once, at the size of a button, and only moved afterwards; the order of 1 draws it
        // above the buttons.
        m_highlight = CreateKeyHighlight(m_buttonSize);
        addChild(m_highlight, 1);
    }
    // The index counts from the top but y from the bottom: with three buttons, index 0 lies two
    // button heights up.
    m_highlight->setPosition(
        engine::ScreenPoint(0.0f, m_buttonSize.height * static_cast<float>(count - 1 - m_highlighted)));
}

int WItemCommandMenu::commandIndexAt(const engine::ScreenPoint& world) const {
    // Keeps the division below from running with a height of zero.
    if (m_shownCommands.empty() || m_buttonSize.height <= 0.0f) {
        return -1;
    }
    const float y = convertToNodeSpace(world).y;
    // Rounded down, not towards zero: a release just above the stack names no button, not the first.
    const float row = std::floor((getContentSize().height - y) / m_buttonSize.height);
    // With three buttons 50 high, y = 120 gives 30 / 50, so button 0; y = 160 gives -0.2, rounded
    // down to -1, and y = 0 gives 3, both no button. Only the height is looked at, not x.
    return row >= 0.0f && row < static_cast<float>(m_shownCommands.size()) ? static_cast<int>(row) : -1;
}
