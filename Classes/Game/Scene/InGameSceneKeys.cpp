// The dungeon screen's keys: each opens what its button opens. The player's own keys (steps, the
// wait, the stairs) belong to its control, and every window over the screen takes the keys while it
// is open, so Esc reaches this only with nothing open, and then opens the options. The pad's X
// is G.
#include "Game/Scene/InGameScene.h"

#include "Engine/Input/KeyListener.h"
#include "Game/Widget/WItemCommandMenu.h"

using engine::Key;

void InGameScene::initializeKeyEvent() {
    engine::KeyListener* listener = engine::KeyListener::create();
    listener->onKeyPressed = [this](const engine::KeyPress& press) { return onKeyPressed(press); };
    addKeyListener(listener);
}

bool InGameScene::onKeyPressed(const engine::KeyPress& press) {
    if (press.repeat || press.ctrl || press.alt || m_outroShown || m_closing) {
        return false;
    }
    switch (press.key) {
    case Key::G:
    case Key::PadX:
        if (WItemCommandMenu* menu = onFootButtonClicked()) {
            menu->HighlightFirstCommand();
        }
        return true;
    case Key::T:
        onShortcutButtonClicked();
        return true;
    case Key::M:
        onMapButtonClicked();
        return true;
    case Key::L:
        onLogButtonClicked();
        return true;
    case Key::O:
    case Key::Escape:
        onOptionButtonClicked();
        return true;
    default:
        return false;
    }
}
