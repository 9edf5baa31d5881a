/*
 * Makes the labels, buttons, strips and input listeners that widgets are assembled from. The
 * placing functions turn an offset from a named point of the parent into a position through
 * CalcPosition and then attach the child. Touch input goes through AddSwallowingTouchListener and
 * key input through ListenToEveryKey; ListenToEveryTouch and CloseOnEscape are thin layers over
 * those two. The key functions turn keyboard and pad keys into steps or yes/no answers, so that a
 * handler need not compare key codes itself. No state is kept here: what a listener needs lives in
 * its closures.
 */
#include "Game/Widget/WidgetParts.h"

#include "Engine/Input/KeyListener.h"
#include "Engine/Input/TouchListener.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/Sprite.h"
#include "Game/Object/GameManager.h"

#include <utility>

namespace {

// Out of 255, so the white covers what lies below by a little over a quarter.
constexpr uint8_t kKeyHighlightOpacity = 70;

} // namespace

engine::Label* CreateInterfaceLabel(const std::string& text, float fontSize, const engine::Color3B& color) {
    engine::Label* label = engine::Label::create(text, kInterfaceFontFile, fontSize);
    label->setTextColor(color);
    return label;
}

engine::Sprite* AddButton(engine::Node* parent, const std::string& frameName, eOriginPositionType origin,
                          const engine::ScreenPoint& offset, int z) {
    engine::Sprite* button = engine::Sprite::createWithSpriteFrameName(frameName);
    button->setPosition(CalcPosition(offset, parent, origin));
    parent->addChild(button, z);
    return button;
}

// Only the position is set: the child's own anchor decides which of its points lands there, and a
// position given earlier is overwritten.
void AddAtCentre(engine::Node* parent, engine::Node* child, const engine::ScreenPoint& offset) {
    child->setPosition(CalcPosition(offset, parent, eOriginPositionType::Center));
    parent->addChild(child);
}

engine::Label* AddCentredLabel(engine::Node* parent, const std::string& text, float size,
                               const engine::ScreenPoint& offset) {
    engine::Label* label = CreateInterfaceLabel(text, size);
    AddAtCentre(parent, label, offset);
    return label;
}

void PlaceStrip(engine::Node* strip, float height, eOriginPositionType edge) {
    strip->setContentSize(engine::Size(GetVisibleSize().width, height));
    // Anchor and position use the same edge, so the strip grows inwards from it: one on the bottom
    // edge reaches from there up to its height. The width is read once, at this call.
    strip->setAnchorPoint(GetOriginAnchor(edge));
    strip->setPosition(CalcPosition(engine::ScreenPoint(), nullptr, edge));
}

void AddSwallowingTouchListener(engine::Node* widget, std::function<bool(engine::Touch*)> began,
                                std::function<void(engine::Touch*)> ended,
                                std::function<void(engine::Touch*)> moved) {
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    // Called without a check, unlike the other two: an empty `began` would throw
    // std::bad_function_call at the first touch.
    listener->onTouchBegan = [began = std::move(began)](engine::Touch* touch, engine::TouchEvent*) {
        return began(touch);
    };
    // The handler is set only when there is a function to wrap, so the wrapper cannot end up
    // calling an empty one.
    if (moved) {
        listener->onTouchMoved = [moved = std::move(moved)](engine::Touch* touch, engine::TouchEvent*) {
            moved(touch);
        };
    }
    if (ended) {
        listener->onTouchEnded = [ended = std::move(ended)](engine::Touch* touch, engine::TouchEvent*) {
            ended(touch);
        };
    }
    widget->addTouchListener(listener);
}

void ListenToEveryTouch(engine::Node* node, std::function<void(engine::Touch*)> onEnded) {
    AddSwallowingTouchListener(
        node, [](engine::Touch*) { return true; }, std::move(onEnded));
}

void ListenToEveryKey(engine::Node* node, std::function<void(const engine::KeyPress&)> onPressed) {
    engine::KeyListener* listener = engine::KeyListener::create();
    listener->onKeyPressed = [onPressed = std::move(onPressed)](const engine::KeyPress& press) {
        if (onPressed && !press.repeat) {
            onPressed(press);
        }
        // Outside the test on purpose: a repeat, or any key when no handler was given, is still
        // claimed and goes no further.
        return true;
    };
    // The stick is claimed too, but its movement is handed to nobody.
    listener->onStickMoved = [](const engine::ScreenPoint&) { return true; };
    node->addKeyListener(listener);
}

void CloseOnEscape(engine::Node* node) {
    ListenToEveryKey(node, [node](const engine::KeyPress& press) {
        if (IsBackKey(press.key)) {
            // Removal may end the node's life, so it stays the last thing done with the captured
            // pointer.
            node->removeFromParent();
        }
    });
}

int KeyStepAcross(engine::Key key) {
    switch (key) {
    case engine::Key::Left:
    case engine::Key::A:
    case engine::Key::Keypad4:
    case engine::Key::PadLeft:
        return -1;
    case engine::Key::Right:
    case engine::Key::D:
    case engine::Key::Keypad6:
    case engine::Key::PadRight:
        return 1;
    default:
        return 0;
    }
}

// The sign suits rows numbered from the top: from row 2, Up gives 2 - 1 = 1 and Down gives 3. A
// key of the other axis gives 0, so the result can be added unchecked, though keeping within the
// rows is up to the caller.
int KeyStepDown(engine::Key key) {
    switch (key) {
    case engine::Key::Up:
    case engine::Key::W:
    case engine::Key::Keypad8:
    case engine::Key::PadUp:
        return -1;
    case engine::Key::Down:
    case engine::Key::S:
    case engine::Key::Keypad2:
    case engine::Key::PadDown:
        return 1;
    default:
        return 0;
    }
}

int KeyPageStep(engine::Key key) {
    if (key == engine::Key::PageUp || key == engine::Key::PadLeftShoulder) {
        return -1;
    }
    return key == engine::Key::PageDown || key == engine::Key::PadRightShoulder ? 1 : 0;
}

bool IsConfirmKey(engine::Key key) {
    return key == engine::Key::Enter || key == engine::Key::PadA;
}

bool IsBackKey(engine::Key key) {
    return key == engine::Key::Escape || key == engine::Key::PadB;
}

engine::Sprite* CreateKeyHighlight(const engine::Size& size) {
    engine::Sprite* highlight = CreateBorder(size, engine::Color3B::white());
    highlight->setOpacity(kKeyHighlightOpacity);
    highlight->setAnchorPoint(engine::ScreenPoint(0.0f, 0.0f));
    return highlight;
}

void PlayConfirmSound() {
    if (const GameManager* manager = GetGameManager()) {
        manager->PlaySE(eSEType::PressOK);
    }
}
