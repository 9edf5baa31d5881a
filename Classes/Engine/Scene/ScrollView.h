#pragma once

#include "Engine/Scene/ClipNode.h"

namespace engine {

class Touch;

// A vertical scroll view: one container node (the content) inside a clip of the view size, dragged
// up and down with its own swallowing touch listener (touches that begin inside the view). The top
// of the content starts at the top of the view. Without bounce, the content stops at its ends; with
// bounce, it can be pulled past them (at half speed) and springs back when released.
class ScrollView : public ClipNode {
public:
    static ScrollView* create(const Size& viewSize);
    bool init(const Size& viewSize);

    // Replaces the container (the old one is removed) and shows its top; its content size is the
    // inner size. Null is refused with a log line.
    void setContainer(Node* container);
    Node* getContainer() const { return container_.get(); }
    // The scrollable size; the content's top is placed at the view's top.
    void setInnerContainerSize(const Size& size);
    Size getInnerContainerSize() const;
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }

    // How far the content is scrolled down from its top position, in points (0 at the top).
    float getScrollOffset() const;
    // Scrolls to an offset (clamped to the ends).
    void setScrollOffset(float offset);

    void update(float dt) override;

protected:
    // Called whenever the content has moved (a drag, the spring, a new size or offset), after it moved.
    virtual void onScrolled() {}

private:
    void placeContainer(float y);
    float lowestY() const;  // container y when its top is at the view's top
    float highestY() const; // container y when its bottom is at the view's bottom
    float clampY(float y) const;
    bool beginDrag(Touch* touch);
    void drag(Touch* touch);
    void endDrag();

    Ref<Node> container_;
    bool bounce_ = true;
    bool dragging_ = false;
    bool springing_ = false;
};

} // namespace engine
