#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Input/Key.h"

#include <map>

namespace engine {

class KeyListener;
class Node;

// Key dispatch by scene-graph priority (see KeyListener). The system's repeats and the release of
// a key go to the listener that took its press, and nowhere when none did: a key held while the
// scene changed (clear()) is not heard by the next scene until it is pressed again.
class KeyDispatcher {
public:
    KeyDispatcher();
    ~KeyDispatcher();
    KeyDispatcher(const KeyDispatcher&) = delete;
    KeyDispatcher& operator=(const KeyDispatcher&) = delete;

    void pressed(const KeyPress& press, Node* root);
    void released(Key key);
    // Forgets every key held, telling nobody (the scene that took them is gone).
    void clear();

private:
    static bool canHear(const KeyListener& listener);

    std::map<Key, Ref<KeyListener>> takers_;
};

} // namespace engine
