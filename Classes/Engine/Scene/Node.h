#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Component;
class TouchListener;
class KeyListener;
struct DrawContext;

// The element of the scene graph: a rectangle of content placed in its parent's space, with
// children drawn relative to it.
//
// Geometry: design points, origin bottom left, y up. `position` is where the anchor point (a
// fraction of the content size, (0, 0) by default) sits in the parent's space; scale applies
// around the anchor.
// Drawing order: children sorted by local z-order, ties in the order they were added; children
// with a negative z-order draw before their parent, the others after it. Touches go to the node
// drawn on top first.
// Lifetime: parents retain their children; a removed node lives on until the end of the frame, so
// code running inside it (an action callback, a touch handler, a timer) may remove it or its parent.
// Running: a node is running while it is part of the running scene. Only then do its actions
// advance, its timers count down and its touch listeners hear anything.
class Node : public Object {
public:
    static Node* create();
    virtual bool init();

    // Subclasses that need to follow every move (timed moves included) override the two-value
    // form; add `using Node::setPosition;` to keep this one visible.
    void setPosition(const ScreenPoint& position) { setPosition(position.x, position.y); }
    virtual void setPosition(float x, float y);
    const ScreenPoint& getPosition() const { return position_; }

    void setAnchorPoint(const ScreenPoint& anchor);
    const ScreenPoint& getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(const Size& size);
    virtual const Size& getContentSize() const { return contentSize_; }

    void setScale(float scale);
    void setScaleX(float scale);
    void setScaleY(float scale);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    // Among siblings of one z-order, the one added later is drawn later.
    uint64_t getArrivalOrder() const { return arrival_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // Visible itself and every ancestor visible.
    bool isVisibleInTree() const;

    // Own opacity (0..255) and colour; what is drawn is multiplied by the parent's displayed values
    // when the parent cascades them.
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;

    // --- Children ---
    // The one-argument form keeps the child's own z-order. Null, a child that already has a parent,
    // or one that would make a cycle is refused with a log line.
    void addChild(Node* child);
    void addChild(Node* child, int localZ);
    void addChild(Node* child, int localZ, const std::string& name);
    // `cleanup` stops the removed subtree's actions and timers (actions are told they stopped early);
    // pass false to move a node elsewhere with its actions kept.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    // In the order they were added (drawing order sorts a copy of the view, not this list).
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    // Direct children only; the first added wins. Null when none.
    Node* getChildByName(const std::string& name) const;
    // Depth first, this node's children before theirs. Null when none.
    Node* findDescendantByName(const std::string& name) const;
    Node* getParent() const { return parent_; }

    // --- Running scene ---
    bool isRunning() const { return running_; }
    // Overrides must call the base first (onEnter) or last (onExit).
    virtual void onEnter();
    virtual void onExit();
    // Stops every action and timer of this node and its descendants.
    void cleanup();

    // --- Geometry ---
    ScreenPoint convertToWorldSpace(const ScreenPoint& local) const;
    ScreenPoint convertToNodeSpace(const ScreenPoint& world) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;

    // --- Components ---
    void addComponent(Component* component);
    void removeComponent(Component* component);
    const std::vector<Ref<Component>>& getComponents() const { return components_; }

    // --- Actions ---
    // Starts the action on this node and returns it (null for null). An action already running on
    // a node is copied rather than shared.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    size_t getNumberOfRunningActions() const;
    // Advances this node's actions; the runtime's action runner calls it once per frame.
    void stepActions(float dt);

    // --- Timers ---
    // Calls `callback` once after `delay` seconds of this node being in the running scene (0: on the
    // next frame). Scheduling a pending key again replaces it.
    void scheduleOnce(std::function<void()> callback, float delay, const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unschedule(const std::string& key);
    // Calls update(dt) every frame while running.
    void scheduleUpdate();
    void unscheduleUpdate();
    // Every timer and the per-frame update.
    void unscheduleAll();
    virtual void update(float dt);

    // --- Touch ---
    // The listener hears touches while this node is running and visible (with its ancestors).
    void addTouchListener(TouchListener* listener);
    void removeTouchListener(TouchListener* listener);
    void removeAllTouchListeners();
    const std::vector<Ref<TouchListener>>& getTouchListeners() const { return listeners_; }

    // --- Keys ---
    // The listener hears keys while this node is running and visible (with its ancestors).
    void addKeyListener(KeyListener* listener);
    void removeKeyListener(KeyListener* listener);
    const std::vector<Ref<KeyListener>>& getKeyListeners() const { return keyListeners_; }

    // --- Drawing ---
    // Draws this subtree. `inherited` carries the parent's displayed opacity and colour when it
    // cascades them (else 255 and white).
    virtual void visit(DrawContext& context, const AffineTransform& parentToWorld, const Color4B& inherited);
    // Children in drawing order (sorted by z-order, ties in insertion order).
    const std::vector<Node*>& getChildrenInDrawOrder();

    Node();

protected:
    ~Node() override;

    // Submits this node's own quads. `world` maps content space to world design points; `displayed`
    // is the colour and opacity to draw with.
    virtual void draw(DrawContext& context, const AffineTransform& world, const Color4B& displayed);

private:
    friend class ActionRunner;

    void attachChild(Node* child);
    void detachChild(size_t index, bool cleanup);
    bool isAncestorOrSelf(const Node* node) const;
    void sortChildren();
    class Scheduler& scheduler();

    Node* parent_ = nullptr;
    std::vector<Node*> children_; // each retained
    std::vector<Node*> drawOrder_;
    bool drawOrderDirty_ = false;
    uint64_t arrival_ = 0;

    ScreenPoint position_;
    ScreenPoint anchor_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    mutable AffineTransform toParent_;
    mutable bool transformDirty_ = true;

    int localZ_ = 0;
    std::string name_;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    bool running_ = false;
    bool usesScheduler_ = false;
    bool inActionRunner_ = false;

    std::vector<Ref<Component>> components_;
    std::vector<Ref<Action>> actions_;
    std::vector<Ref<TouchListener>> listeners_;
    std::vector<Ref<KeyListener>> keyListeners_;
};

} // namespace engine
