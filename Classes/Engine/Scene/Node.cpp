/*
 * Implements the scene tree: a node holds a reference to each child, while the child's pointer to
 * its parent is a plain one. Entering and leaving the running scene passes down the tree through
 * onEnter() and onExit(), which also resume or pause timers and register the node's actions.
 * Callbacks may change the tree while it is being walked, so those walks go over copies and check
 * each entry again before using it. Setters only mark the transform or the draw order as stale;
 * both are rebuilt when next asked for, usually from visit(), which draws the tree.
 */
#include "Engine/Scene/Node.h"

#include "Engine/Action/Action.h"
#include "Engine/Action/ActionRunner.h"
#include "Engine/Core/Log.h"
#include "Engine/Input/KeyDispatcher.h"
#include "Engine/Input/KeyListener.h"
#include "Engine/Input/TouchListener.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/DrawContext.h"

#include <algorithm>

namespace engine {

namespace {
// Orders children added at the same z-order by when they were added, across re-sorts.
uint64_t nextArrival() {
    // One counter serves all nodes, so a child moved to another parent sorts after the siblings of
    // equal z-order already there.
    static uint64_t counter = 0;
    return ++counter;
}
} // namespace

Node::Node() = default;

Node::~Node() {
    // Children, components, actions and listeners may outlive the node through references held
    // elsewhere, so each one's pointer back to it is cleared here.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    for (Ref<Component>& component : components_) {
        component->setOwner(nullptr);
    }
    for (Ref<Action>& action : actions_) {
        action->detachTarget();
    }
    for (Ref<TouchListener>& listener : listeners_) {
        listener->setOwner(nullptr);
    }
    for (Ref<KeyListener>& listener : keyListeners_) {
        listener->setOwner(nullptr);
    }
    if (!keyListeners_.empty()) {
        KeyDispatcher::forgetListening(this);
    }
    // The timer callbacks capture a plain `this`, so they must be gone before the node is.
    if (usesScheduler_) {
        scheduler().unscheduleAll(this);
    }
}

Node* Node::create() {
    return makeObject<Node>();
}

bool Node::init() {
    return true;
}

// The matrix is not computed here: several changes in a row cost one rebuild, in
// getNodeToParentTransform().
void Node::setPosition(float x, float y) {
    position_ = ScreenPoint(x, y);
    transformDirty_ = true;
}

void Node::setAnchorPoint(const ScreenPoint& anchor) {
    anchor_ = anchor;
    transformDirty_ = true;
}

// The size is part of the transform because the anchor is a fraction of it: resizing moves the
// node's origin unless the anchor is 0,0.
void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    transformDirty_ = true;
}

void Node::setScale(float scale) {
    scaleX_ = scale;
    scaleY_ = scale;
    transformDirty_ = true;
}

void Node::setScaleX(float scale) {
    scaleX_ = scale;
    transformDirty_ = true;
}

void Node::setScaleY(float scale) {
    scaleY_ = scale;
    transformDirty_ = true;
}

void Node::setLocalZOrder(int z) {
    if (z == localZ_) {
        return;
    }
    localZ_ = z;
    // The z-order ranks this node among its siblings, so it is the parent's order that becomes
    // stale.
    if (parent_) {
        parent_->drawOrderDirty_ = true;
    }
}

bool Node::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->parent_) {
        if (!node->visible_) {
            return false;
        }
    }
    return true;
}

// Climbs until the first ancestor that does not cascade; that one and those above it have no
// effect. This matches visit(), where such a node passes 255 to its children.
uint8_t Node::getDisplayedOpacity() const {
    uint8_t opacity = opacity_;
    for (const Node* parent = parent_; parent && parent->cascadeOpacity_; parent = parent->parent_) {
        opacity = multiplyChannel(opacity, parent->opacity_);
    }
    return opacity;
}

Color3B Node::getDisplayedColor() const {
    Color3B color = color_;
    for (const Node* parent = parent_; parent && parent->cascadeColor_; parent = parent->parent_) {
        color = multiplyColor(color, parent->color_);
    }
    return color;
}

// --- Children ---

void Node::addChild(Node* child) {
    // A null child is passed on, so that the next overload refuses and logs it.
    addChild(child, child ? child->localZ_ : 0);
}

void Node::addChild(Node* child, int localZ) {
    if (!child) {
        log("Node::addChild: null child refused (parent \"%s\")", name_.c_str());
        return;
    }
    addChild(child, localZ, child->name_);
}

void Node::addChild(Node* child, int localZ, const std::string& name) {
    if (!child) {
        log("Node::addChild: null child refused (parent \"%s\")", name_.c_str());
        return;
    }
    if (child->parent_) {
        log("Node::addChild: \"%s\" already has a parent; remove it first", child->name_.c_str());
        return;
    }
    // Looks for the child among this node and its ancestors. Without this check, walks up the
    // parent chain, such as isVisibleInTree(), would never end.
    if (child->isAncestorOrSelf(this)) {
        log("Node::addChild: adding \"%s\" under \"%s\" would make a cycle", child->name_.c_str(),
            name_.c_str());
        return;
    }
    child->localZ_ = localZ;
    child->name_ = name;
    attachChild(child);
}

// The child is fully linked before onEnter() runs, because that may already look up its parent or
// remove the child again. In a node that is not running, the child waits for the node's own
// onEnter().
void Node::attachChild(Node* child) {
    child->retain();
    child->parent_ = this;
    child->arrival_ = nextArrival();
    child->transformDirty_ = true;
    children_.push_back(child);
    drawOrderDirty_ = true;
    if (running_) {
        child->onEnter();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) {
        return;
    }
    detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
}

// The child leaves the scene and is cleaned up while still linked, so its onExit() can reach its
// parent. Without cleanup it keeps its actions and timers, paused, and can be added again later.
void Node::detachChild(size_t index, bool cleanup) {
    Node* child = children_[index];
    // Whatever code is running inside the child may go on using it until the frame ends.
    child->keepAliveThisFrame();
    if (child->running_) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // onExit may have changed the list (a child removing a sibling), so look the child up again.
    auto it = std::find(children_.begin(), children_.end(), child);
    // Not found means that a nested call has already removed the child and given up the reference;
    // releasing again would be one time too many.
    if (it != children_.end()) {
        children_.erase(it);
        // drawOrder_ still holds the removed pointer, so the flag is needed to have the list
        // rebuilt before its next use.
        drawOrderDirty_ = true;
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) {
        parent_->removeChild(this, cleanup);
    }
}

void Node::removeAllChildren(bool cleanup) {
    // The list is checked anew on each pass, since onExit() may remove siblings or add children;
    // those added are removed too.
    while (!children_.empty()) {
        detachChild(children_.size() - 1, cleanup);
    }
}

// Searches direct children only; of several with the same name, the one added first is found.
Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

// Direct children come first, then each child's whole subtree in turn. A deep match under the
// first child is therefore found before a grandchild under the second.
Node* Node::findDescendantByName(const std::string& name) const {
    if (Node* direct = getChildByName(name)) {
        return direct;
    }
    for (Node* child : children_) {
        if (Node* found = child->findDescendantByName(name)) {
            return found;
        }
    }
    return nullptr;
}

bool Node::isAncestorOrSelf(const Node* node) const {
    for (const Node* n = node; n; n = n->parent_) {
        if (n == this) {
            return true;
        }
    }
    return false;
}

// --- Running scene ---

void Node::onEnter() {
    // Set before anything else, so that a child or component added by the callbacks below is
    // entered at once by the call that adds it.
    running_ = true;
    if (usesScheduler_) {
        scheduler().resumeTarget(this);
    }
    if (!actions_.empty()) {
        Runtime::instance().getActionRunner().add(this);
    }
    // The copy holds references, so a component may remove itself or others here; those removed no
    // longer have this owner and are skipped.
    for (Ref<Component>& component : std::vector<Ref<Component>>(components_)) {
        if (component->getOwner() == this) {
            component->onEnter();
        }
    }
    // A copy: entering children may add or remove siblings.
    std::vector<Ref<Node>> children(children_.begin(), children_.end());
    for (Ref<Node>& child : children) {
        // A sibling may have removed this child, taken this node out of the scene, or caused the
        // child to be entered already.
        if (child->parent_ == this && running_ && !child->running_) {
            child->onEnter();
        }
    }
}

void Node::onExit() {
    // Leaving goes in the opposite direction to entering: children first, then components, then
    // this node's timers and actions. running_ stays true until all of them are done.
    std::vector<Ref<Node>> children(children_.begin(), children_.end());
    for (Ref<Node>& child : children) {
        if (child->parent_ == this && child->running_) {
            child->onExit();
        }
    }
    for (Ref<Component>& component : std::vector<Ref<Component>>(components_)) {
        if (component->getOwner() == this) {
            component->onExit();
        }
    }
    // Timers are paused and actions_ is kept, so onEnter() can carry on with both; cleanup() is
    // what drops them.
    if (usesScheduler_) {
        scheduler().pauseTarget(this);
    }
    Runtime::instance().getActionRunner().remove(this);
    running_ = false;
}

// Drops the actions and timers of the whole subtree for good. The children are held by references
// meanwhile, as stopping an action may change the tree.
void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    std::vector<Ref<Node>> children(children_.begin(), children_.end());
    for (Ref<Node>& child : children) {
        child->cleanup();
    }
}

// --- Geometry ---

const AffineTransform& Node::getNodeToParentTransform() const {
    if (transformDirty_) {
        // Scale about the anchor, then place the anchor at the position.
        toParent_.a = scaleX_;
        toParent_.b = 0.0f;
        toParent_.c = 0.0f;
        toParent_.d = scaleY_;
        // With position 200, scale 2, anchor 0.5 and width 100, tx is 200 - 2 * 0.5 * 100 = 100.
        // The anchor, at local x 50, then lands on 2 * 50 + 100 = 200, the position.
        toParent_.tx = position_.x - scaleX_ * anchor_.x * contentSize_.width;
        toParent_.ty = position_.y - scaleY_ * anchor_.y * contentSize_.height;
        transformDirty_ = false;
    }
    return toParent_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform transform = getNodeToParentTransform();
    for (const Node* parent = parent_; parent; parent = parent->parent_) {
        // The parent's matrix goes on the left, as in visit(), so the node's own transform is
        // applied first.
        transform = parent->getNodeToParentTransform().concat(transform);
    }
    return transform;
}

ScreenPoint Node::convertToWorldSpace(const ScreenPoint& local) const {
    return getNodeToWorldTransform().apply(local);
}

ScreenPoint Node::convertToNodeSpace(const ScreenPoint& world) const {
    return getNodeToWorldTransform().inverse().apply(world);
}

// The result is in the parent's coordinates and covers this node's content size only, not children
// that reach beyond it.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(ScreenPoint(), contentSize_));
}

// --- Components ---

void Node::addComponent(Component* component) {
    if (!component) {
        log("Node::addComponent: null component refused");
        return;
    }
    if (component->getOwner()) {
        log("Node::addComponent: the component already belongs to a node");
        return;
    }
    components_.emplace_back(component);
    component->setOwner(this);
    component->onAdd();
    // onAdd() may have removed the component again, in which case it must not be entered.
    if (running_ && component->getOwner() == this) {
        component->onEnter();
    }
}

void Node::removeComponent(Component* component) {
    auto it = std::find(components_.begin(), components_.end(), component);
    if (it == components_.end()) {
        return;
    }
    // Erasing may drop the last other reference, and the component is still needed for the calls
    // below. It keeps its owner until both callbacks have run.
    Ref<Component> keep = *it;
    components_.erase(it);
    if (running_) {
        keep->onExit();
    }
    keep->onRemove();
    keep->setOwner(nullptr);
    keep->keepAliveThisFrame();
}

// --- Actions ---

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: null action on \"%s\"", name_.c_str());
        return nullptr;
    }
    // An action has one target at a time, so a busy one is cloned. The returned pointer can then
    // differ from the argument, and it is the one to pass to stopAction().
    if (action->isRunning()) {
        log("Node::runAction: the action already runs on a node; running a copy on \"%s\"", name_.c_str());
        action = action->clone();
    }
    actions_.emplace_back(action);
    action->startWithTarget(this);
    // On a node outside the running scene the action waits in actions_ until onEnter() registers
    // the node.
    if (running_) {
        Runtime::instance().getActionRunner().add(this);
    }
    return action;
}

void Node::stopAllActions() {
    std::vector<Ref<Action>> stopped;
    // actions_ is empty before the first stop(), so an action started meanwhile goes into the new
    // list and is not stopped by this call.
    stopped.swap(actions_);
    for (Ref<Action>& action : stopped) {
        if (action->getTarget() == this) {
            action->stop();
        }
    }
}

void Node::stopAction(Action* action) {
    auto it = std::find(actions_.begin(), actions_.end(), action);
    if (it == actions_.end()) {
        return;
    }
    Ref<Action> keep = *it;
    actions_.erase(it);
    if (keep->getTarget() == this) {
        keep->stop();
    }
}

size_t Node::getNumberOfRunningActions() const {
    // Counted by target, not by list size: an action that has lost its target stays in the list
    // until stepActions() sweeps it out.
    return static_cast<size_t>(std::count_if(
        actions_.begin(), actions_.end(), [this](const Ref<Action>& a) { return a->getTarget() == this; }));
}

void Node::stepActions(float dt) {
    // A copy: actions may stop, start or free one another (and this node's parent) as they run.
    std::vector<Ref<Action>> running = actions_;
    for (Ref<Action>& action : running) {
        // An action stepped earlier in this pass may have stopped this one. Actions started during
        // the pass are not in the copy and get their first step in a later one.
        if (action->getTarget() != this) {
            continue;
        }
        action->step(dt);
        // The target is checked again because the step itself may have stopped the action.
        if (action->getTarget() == this && action->isDone()) {
            stopAction(action);
        }
    }
    actions_.erase(std::remove_if(actions_.begin(), actions_.end(),
                                  [this](const Ref<Action>& a) { return a->getTarget() != this; }),
                   actions_.end());
}

// --- Timers ---

Scheduler& Node::scheduler() {
    return Runtime::instance().getScheduler();
}

void Node::scheduleOnce(std::function<void()> callback, float delay, const std::string& key) {
    usesScheduler_ = true;
    // Pausing first makes the timer wait for onEnter() if the node is not in the running scene.
    if (!running_) {
        scheduler().pauseTarget(this);
    }
    scheduler().scheduleOnce(this, key, delay, [this, callback = std::move(callback)]() {
        // The callback may remove this node and drop its last reference, so the node is kept until
        // the frame ends.
        keepAliveThisFrame();
        if (callback) {
            callback();
        }
    });
}

bool Node::isScheduled(const std::string& key) const {
    return usesScheduler_ && Runtime::instance().getScheduler().isScheduled(this, key);
}

void Node::unschedule(const std::string& key) {
    if (usesScheduler_) {
        scheduler().unschedule(this, key);
    }
}

void Node::scheduleUpdate() {
    usesScheduler_ = true;
    if (!running_) {
        scheduler().pauseTarget(this);
    }
    // Leads to the virtual update(), with the same pausing and keeping alive as in scheduleOnce().
    scheduler().scheduleUpdate(this, [this](float dt) {
        keepAliveThisFrame();
        update(dt);
    });
}

void Node::unscheduleUpdate() {
    if (usesScheduler_) {
        scheduler().unscheduleUpdate(this);
    }
}

void Node::unscheduleAll() {
    if (usesScheduler_) {
        scheduler().unscheduleAll(this);
        // Pauses again after the clearing, so that a node outside the running scene is left paused
        // whatever the clearing did to that state.
        if (!running_) {
            scheduler().pauseTarget(this);
        }
    }
}

void Node::update(float /*dt*/) {}

// --- Touch ---

void Node::addTouchListener(TouchListener* listener) {
    if (!listener) {
        log("Node::addTouchListener: null listener refused");
        return;
    }
    // A listener has one owner; to move it, remove it from its present node first.
    if (listener->getOwner()) {
        log("Node::addTouchListener: the listener already belongs to a node");
        return;
    }
    listener->setOwner(this);
    listeners_.emplace_back(listener);
}

void Node::removeTouchListener(TouchListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) {
        return;
    }
    (*it)->setOwner(nullptr);
    listeners_.erase(it);
}

void Node::removeAllTouchListeners() {
    for (Ref<TouchListener>& listener : listeners_) {
        listener->setOwner(nullptr);
    }
    listeners_.clear();
}

// --- Keys ---

void Node::addKeyListener(KeyListener* listener) {
    if (!listener || listener->getOwner()) {
        log("Node::addKeyListener: a null listener, or one that belongs to a node, refused");
        return;
    }
    listener->setOwner(this);
    // The dispatcher is told only when the first listener arrives and when the last one goes, so
    // the calls stay paired however many listeners the node has.
    if (keyListeners_.empty()) {
        KeyDispatcher::noteListening(this);
    }
    keyListeners_.emplace_back(listener);
}

void Node::removeKeyListener(KeyListener* listener) {
    auto it = std::find(keyListeners_.begin(), keyListeners_.end(), listener);
    if (it != keyListeners_.end()) {
        (*it)->setOwner(nullptr);
        keyListeners_.erase(it);
        if (keyListeners_.empty()) {
            KeyDispatcher::forgetListening(this);
        }
    }
}

// --- Drawing ---

void Node::sortChildren() {
    drawOrder_ = children_;
    // Arrival numbers are unique, so no two children compare equal and std::sort need not be
    // stable. Children with z 0, -1, 0 and arrivals 5, 7, 9 are drawn as 7, 5, 9. children_ itself
    // stays in the order of adding.
    std::sort(drawOrder_.begin(), drawOrder_.end(), [](const Node* l, const Node* r) {
        return l->localZ_ != r->localZ_ ? l->localZ_ < r->localZ_ : l->arrival_ < r->arrival_;
    });
    drawOrderDirty_ = false;
}

const std::vector<Node*>& Node::getChildrenInDrawOrder() {
    if (drawOrderDirty_) {
        sortChildren();
    }
    return drawOrder_;
}

void Node::visit(DrawContext& context, const AffineTransform& parentToWorld, const Color4B& inherited) {
    // Hides the whole subtree, whatever the children's own flags say.
    if (!visible_) {
        return;
    }
    ++context.nodesVisited;
    const AffineTransform world = parentToWorld.concat(getNodeToParentTransform());
    const Color3B color = multiplyColor(color_, Color3B(inherited.r, inherited.g, inherited.b));
    const Color4B displayed(color, multiplyChannel(opacity_, inherited.a));
    // What does not cascade is replaced by the neutral value, white or 255, so that the children
    // show their own colour or opacity unchanged.
    const Color4B passed(cascadeColor_ ? color : Color3B::white(), cascadeOpacity_ ? displayed.a : 255);

    // This is a reference to drawOrder_, not a copy, so drawing must not cause this node's
    // children to be sorted again or freed.
    const std::vector<Node*>& order = getChildrenInDrawOrder();
    size_t i = 0;
    // Children with a negative z-order are drawn before the node and so lie behind it; those at 0
    // and above go on top. With z -1, 0 and 3, the node is drawn after the first child.
    for (; i < order.size() && order[i]->localZ_ < 0; ++i) {
        order[i]->visit(context, world, passed);
    }
    draw(context, world, displayed);
    for (; i < order.size(); ++i) {
        order[i]->visit(context, world, passed);
    }
}

// A plain node draws nothing itself and serves to group, move and tint its children.
void Node::draw(DrawContext& /*context*/, const AffineTransform& /*world*/, const Color4B& /*displayed*/) {}

} // namespace engine
