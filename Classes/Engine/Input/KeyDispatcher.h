#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Types.h"
#include "Engine/Input/Key.h"

#include <map>
#include <vector>

namespace engine {

class KeyListener;
class Node;

// Key and stick dispatch by scene-graph priority (see KeyListener). The system's repeats and the release of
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
    void stickMoved(const ScreenPoint& stick, Node* root);
    // Forgets every key held, telling nobody (the scene that took them is gone).
    void clear();

    // The nodes with key listeners (Node keeps this up to date): a press asks them alone rather than
    // walking the whole scene, which on a floor has thousands of nodes.
    static void noteListening(Node* node);
    static void forgetListening(Node* node);

private:
    static bool canHear(const KeyListener& listener);
    // The listening nodes of root's tree, the one drawn on top first.
    static std::vector<Ref<Node>> listeningTopFirst(Node* root);
    // Asks the listeners of root's tree from the top until `ask` takes the event; the taker or null.
    template <typename Ask> static Ref<KeyListener> firstTaker(Node* root, const Ask& ask);

    std::map<Key, Ref<KeyListener>> takers_;
    Ref<KeyListener> stickTaker_;
};

} // namespace engine
