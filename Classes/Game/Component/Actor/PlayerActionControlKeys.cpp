#include "Game/Component/Actor/PlayerActionControl.h"

#include "Engine/Input/KeyListener.h"
#include "Game/GameFunctions.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"

using engine::Key;

namespace {

// The six ways as the keys lie around S and on the keypad; the arrows have only straight up and
// down, the two ways a hex floor has a straight line for.
eDirection directionOf(Key key) {
    switch (key) {
    case Key::Q:
    case Key::Keypad7:
        return eDirection::left_back;
    case Key::W:
    case Key::Keypad8:
    case Key::Up:
        return eDirection::back;
    case Key::E:
    case Key::Keypad9:
        return eDirection::right_back;
    case Key::A:
    case Key::Keypad1:
        return eDirection::left_front;
    case Key::S:
    case Key::Keypad2:
    case Key::Down:
        return eDirection::front;
    case Key::D:
    case Key::Keypad3:
        return eDirection::right_front;
    default:
        return eDirection::none;
    }
}

bool isWaitKey(Key key) {
    return key == Key::Space || key == Key::Keypad5 || key == Key::PadA;
}

// The d-pad's buttons as bits of the way they push: the d-pad is read as a stick.
int dpadBitOf(Key key) {
    switch (key) {
    case Key::PadUp:
        return 1;
    case Key::PadDown:
        return 2;
    case Key::PadLeft:
        return 4;
    case Key::PadRight:
        return 8;
    default:
        return 0;
    }
}

eDirection directionOfDpad(int held) {
    const auto pushed = [held](int bit) { return (held & bit) != 0 ? 1.0f : 0.0f; };
    return CalcDirectionOfStick(pushed(8) - pushed(4), pushed(1) - pushed(2));
}

} // namespace

void PlayerActionControl::installKeyListener() {
    Actor* actor = getParentActor();
    if (!actor) {
        return;
    }
    m_keyListener = engine::KeyListener::create();
    m_keyListener->onKeyPressed = [this](const engine::KeyPress& press) { return onKeyPressed(press); };
    m_keyListener->onKeyReleased = [this](Key key) { onKeyReleased(key); };
    m_keyListener->onStickMoved = [this](const engine::ScreenPoint& stick) {
        holdPadDirection(CalcDirectionOfStick(stick.x, stick.y));
        return m_padDirection != eDirection::none;
    };
    actor->addKeyListener(m_keyListener.get());
}

// A key decides at once, as a tap would; held, the turn loop's next request takes it again
// (planHeldKey), so that it repeats at the walking speed and not at the system's repeat rate.
bool PlayerActionControl::onKeyPressed(const engine::KeyPress& press) {
    if (press.ctrl || press.alt) {
        return false;
    }
    const eDirection direction = directionOf(press.key);
    const bool wait = isWaitKey(press.key);
    if (const int bit = dpadBitOf(press.key)) {
        m_dpadHeld |= bit;
        holdPadDirection(directionOfDpad(m_dpadHeld));
        return true;
    }
    if (press.repeat) {
        return direction != eDirection::none || wait;
    }
    if (direction != eDirection::none) {
        if (press.shift) {
            DecideTurn(direction);
            return true;
        }
        m_heldKey = press.key;
        DecideStep(direction);
        return true;
    }
    if (wait) {
        m_heldKey = press.key;
        // Mid-action the held key waits for the next request, as a held finger does.
        if (m_actionType == eActionType::None) {
            DecideWait();
        }
        return true;
    }
    if (press.key == Key::Greater || press.key == Key::Enter) {
        return DecideTakeStairs();
    }
    return false;
}

void PlayerActionControl::onKeyReleased(Key key) {
    if (key == m_heldKey) {
        m_heldKey = Key::Unknown;
    }
    if (const int bit = dpadBitOf(key)) {
        m_dpadHeld &= ~bit;
        holdPadDirection(directionOfDpad(m_dpadHeld));
    }
}

// The stick or the d-pad leaving its rest steps at once, as a key would; held, it repeats. A turn
// of it while a step is decided or under way (a second d-pad button, the stick swept round) takes
// effect at the next step, not with a second one in the same turn.
void PlayerActionControl::holdPadDirection(eDirection direction) {
    if (direction == m_padDirection) {
        return;
    }
    m_padDirection = direction;
    if (direction != eDirection::none && m_actionType == eActionType::None) {
        DecideStep(direction);
    }
}

void PlayerActionControl::letGoOfKeys() {
    m_heldKey = Key::Unknown;
    m_dpadHeld = 0;
    m_padDirection = eDirection::none;
}

bool PlayerActionControl::planHeldKey() {
    if (m_heldKey == Key::Unknown) {
        return m_padDirection != eDirection::none && planStep(m_padDirection, true);
    }
    if (isWaitKey(m_heldKey)) {
        m_actionType = eActionType::Wait;
        return true;
    }
    return planStep(directionOf(m_heldKey), true);
}
