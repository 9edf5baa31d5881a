/*
 * Builds the two pieces a screen needs to come and go: a black fader that can report its end, and
 * an empty child node that turns touches and key presses into one callback.
 */
#include "Game/Scene/SceneFlow.h"

#include "Engine/Input/KeyListener.h"
#include "Engine/Input/TouchListener.h"
#include "Game/Scene/Fader.h"

Fader* AddBlackFader(engine::Node& owner, int z, float fromOpacity, float toOpacity,
                     TSubscriptions& subscriptions, std::function<void()> then) {
    Fader* fader = Fader::create(kScreenFadeSeconds, fromOpacity, toOpacity, engine::Color3B(0, 0, 0));
    if (then) {
        subscriptions += fader->FadeFinishedEvent.Subscribe(std::move(then));
    }
    owner.addChild(fader, z);
    return fader;
}

void AddScreenTapListener(engine::Node& owner, std::function<void()> onBegan) {
    engine::Node* catcher = engine::Node::create();
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->onTouchBegan = [onBegan](engine::Touch*, engine::TouchEvent*) {
        onBegan();
        return true;
    };
    catcher->addTouchListener(listener);
    engine::KeyListener* keys = engine::KeyListener::create();
    // The touch handler above has already taken its own copy, so the callback can be moved here;
    // in the opposite order the touch handler would copy a moved-from function.
    keys->onKeyPressed = [onBegan = std::move(onBegan)](const engine::KeyPress& press) {
        if (!press.repeat) {
            onBegan();
        }
        // Repeats are claimed too, so a held key acts once and its repeats go no further.
        return true;
    };
    catcher->addKeyListener(keys);
    owner.addChild(catcher, kScreenFaderZOrder + 1);
}
