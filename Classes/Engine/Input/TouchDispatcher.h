#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Types.h"

#include <vector>

namespace engine {

class Node;
class Touch;
class TouchListener;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Single-touch dispatch by scene-graph priority. A touch began asks the listeners of the running
// tree from the node drawn on top downwards; each listener whose onTouchBegan returns true claims
// the touch, and a claiming listener that swallows ends the search. Moved, ended and cancelled go
// only to the claimers. Listeners of nodes that are hidden (themselves or an ancestor), no longer
// running or disabled hear nothing.
class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    void dispatch(TouchPhase phase, const ScreenPoint& location, Node* root);

    // The touch in progress, or null.
    Touch* getActiveTouch() const { return touch_.get(); }
    // Forgets the touch in progress without telling anyone (the scene it belonged to is gone).
    void clear();

private:
    void began(const ScreenPoint& location, Node* root);
    void forward(TouchPhase phase, const ScreenPoint& location);
    static bool canHear(const TouchListener& listener);

    Ref<Touch> touch_;
    std::vector<Ref<TouchListener>> claimers_;
};

} // namespace engine
