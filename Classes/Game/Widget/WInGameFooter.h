#pragma once

#include "Engine/Scene/Node.h"
#include "Game/TDelegate.h"

namespace engine {
class Touch;
} // namespace engine
class MessageLogView;

// The strip across the bottom of the dungeon screen: the on-screen message log between the foot
// button (act on the item under the player) and the shortcut button (throw). The in-game scene binds
// the two button events. Both buttons always look the same; the foot button answers only while an
// item lies under the player. A touch that misses both buttons goes on to the floor below.
class WInGameFooter : public engine::Node {
public:
    static WInGameFooter* create();
    bool init() override;

    // A touch released on the foot button while an item lies under the player; the confirm sound
    // has played.
    TDelegate<void()> FootButtonEvent;
    // A touch released on the shortcut button. It plays no sound: whether anything is thrown is the
    // scene's to find out.
    TDelegate<void()> ShortcutButtonEvent;

    // Claims the touches that land on a button.
    bool onTouchBegan(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    // An item lies on the floor cell the player (actor 0) stands on.
    bool isFootButtonEnabled() const;

    engine::Node* getFootButton() const { return m_footButton; }
    engine::Node* getShortcutButton() const { return m_shortcutButton; }
    MessageLogView* getMessageLogView() const { return m_messageLogView; }

protected:
    ~WInGameFooter() override = default;

private:
    void initializeLayout();
    void initializeTouchEvent();

    // Children of the footer.
    engine::Node* m_footButton = nullptr;
    engine::Node* m_shortcutButton = nullptr;
    MessageLogView* m_messageLogView = nullptr;
};
