/*
 * Scrolls a container vertically inside a clipped view by changing only its y position. Drags, the
 * spring, new sizes and explicit offsets all end in placeContainer, which moves the container and
 * then calls onScrolled. The limits are computed afresh from the view and container sizes, so
 * nothing has to be kept in step when either changes. Releasing an overscrolled container starts
 * the per-frame update, which runs until the gap is closed or a new drag stops it.
 */
#include "Engine/Scene/ScrollView.h"

#include "Engine/Core/Log.h"
#include "Engine/Input/Touch.h"
#include "Engine/Input/TouchListener.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Pulling past an end moves the content this much per point dragged.
constexpr float kOverscrollResistance = 0.5f;
// The spring closes this fraction of the gap per second (exponential ease, frame-rate independent).
constexpr float kSpringRate = 12.0f;
constexpr float kSpringSettle = 0.5f; // points
} // namespace

ScrollView* ScrollView::create(const Size& viewSize) {
    return makeObject<ScrollView>(viewSize);
}

bool ScrollView::init(const Size& viewSize) {
    if (!ClipNode::init()) {
        return false;
    }
    setContentSize(viewSize);
    setClipRect(Rect(ScreenPoint(), viewSize));
    // This already reaches onScrolled, so a subclass override can be called while init is still
    // running.
    setContainer(Node::create());

    TouchListener* listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, TouchEvent*) { return beginDrag(touch); };
    listener->onTouchMoved = [this](Touch* touch, TouchEvent*) { drag(touch); };
    listener->onTouchEnded = [this](Touch*, TouchEvent*) { endDrag(); };
    listener->onTouchCancelled = [this](Touch*, TouchEvent*) { endDrag(); };
    addTouchListener(listener);
    return true;
}

void ScrollView::setContainer(Node* container) {
    if (!container) {
        log("ScrollView::setContainer: null container refused");
        return;
    }
    if (container == container_) {
        return;
    }
    if (container_) {
        removeChild(container_);
    }
    container_ = container;
    container_->setAnchorPoint(ScreenPoint(0.0f, 0.0f));
    addChild(container_);
    // placeContainer keeps the current x, so a container that arrives with an offset must be reset
    // here.
    container_->setPosition(0.0f, 0.0f);
    placeContainer(lowestY());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    container_->setContentSize(size);
    placeContainer(lowestY());
}

void ScrollView::placeContainer(float y) {
    container_->setPosition(container_->getPosition().x, y);
    onScrolled();
}

Size ScrollView::getInnerContainerSize() const {
    return container_->getContentSize();
}

// With a view 300 high and content 1000 high this is -700, and highestY is 0. Content 200 high
// gives 100.
float ScrollView::lowestY() const {
    return getContentSize().height - container_->getContentSize().height;
}

float ScrollView::highestY() const {
    // Content shorter than the view gets the same value for both limits, which pins it to the top
    // and keeps the range valid for std::clamp.
    return std::max(lowestY(), 0.0f);
}

float ScrollView::clampY(float y) const {
    return std::clamp(y, lowestY(), highestY());
}

float ScrollView::getScrollOffset() const {
    return container_->getPosition().y - lowestY();
}

void ScrollView::setScrollOffset(float offset) {
    // With lowestY at -700, an offset of 200 places the container at y -500.
    placeContainer(clampY(lowestY() + offset));
}

bool ScrollView::beginDrag(Touch* touch) {
    const ScreenPoint local = convertToNodeSpace(touch->getLocation());
    if (!Rect(ScreenPoint(), getContentSize()).containsPoint(local)) {
        return false;
    }
    dragging_ = true;
    // Catching the content in mid-spring hands it to the finger; otherwise update would keep
    // pulling against the drag.
    springing_ = false;
    unscheduleUpdate();
    return true;
}

void ScrollView::drag(Touch* touch) {
    if (!dragging_) {
        return;
    }
    // The drag is measured in the view's space, so a scaled view scrolls with the finger.
    const float dy =
        convertToNodeSpace(touch->getLocation()).y - convertToNodeSpace(touch->getPreviousLocation()).y;
    const ScreenPoint position = container_->getPosition();
    float y = position.y + dy;
    if (!bounce_) {
        y = clampY(y);
    } else if (y != clampY(y)) {
        // The resistance applies to this step only: from y 0 at the upper limit, a drag of 10
        // moves to 5. A step that ends back inside the limits counts in full.
        y = position.y + dy * kOverscrollResistance;
    }
    placeContainer(y);
}

void ScrollView::endDrag() {
    dragging_ = false;
    const float y = container_->getPosition().y;
    if (bounce_ && y != clampY(y)) {
        springing_ = true;
        scheduleUpdate();
    }
}

void ScrollView::update(float dt) {
    if (!springing_) {
        unscheduleUpdate();
        return;
    }
    const ScreenPoint position = container_->getPosition();
    // The target is the nearest limit, worked out each frame, so a size change during the spring
    // is followed.
    const float target = clampY(position.y);
    const float gap = target - position.y;
    // The ease only approaches its target, so the last half point is closed in one jump to let the
    // updates end.
    if (std::fabs(gap) <= kSpringSettle) {
        springing_ = false;
        placeContainer(target);
        unscheduleUpdate();
        return;
    }
    // At dt 1/60 this is 1 - exp(-0.2), about 0.18, so a gap of 20 shrinks by about 3.6 points.
    const float closed = 1.0f - std::exp(-kSpringRate * dt);
    placeContainer(position.y + gap * closed);
}

} // namespace engine
