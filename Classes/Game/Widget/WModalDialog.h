#pragma once

#include "Engine/Scene/Node.h"
#include "Game/TDelegate.h"

#include <string>

namespace engine {
class Touch;
} // namespace engine

// A question with "はい" and "いいえ" buttons, laid over the dungeon at the centre of the visible
// area. The caller binds the two events. It claims every touch while it is open, so nothing below it
// hears the finger; a release on either button raises that button's event, then the dialog removes
// itself and plays the confirm sound. A release anywhere else leaves it open. It takes every key too:
// Y, Enter or the pad's A answer yes, N, Esc or B no.
class WModalDialog : public engine::Node {
public:
    static WModalDialog* create(const std::string& message);
    bool init(const std::string& message);

    TDelegate<void()> YesEvent;
    TDelegate<void()> NoEvent;

    engine::Node* getYesButton() const { return m_yesButton; }
    engine::Node* getNoButton() const { return m_noButton; }

protected:
    ~WModalDialog() override = default;

private:
    void initializeLayout(const std::string& message);
    void initializeTouchEvent();
    engine::Node* createButton(const std::string& text, const engine::ScreenPoint& offset);
    void onTouchEnded(engine::Touch* touch);
    void answer(bool yes);
    void close();

    engine::Node* m_yesButton = nullptr; // children of the dialog
    engine::Node* m_noButton = nullptr;
};
