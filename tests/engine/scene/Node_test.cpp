/*
 * Covers the rules of the node tree: draw order, visibility, cascading opacity and colour,
 * coordinate conversion, refused children, lookup by name and component callbacks. The drawing
 * tests put small coloured boxes into a running scene, step the runtime and read the submitted
 * quads back, with the red channel serving as an identity. The others ask the nodes directly,
 * mostly without a scene. The component tests hand a shared list of strings to a recording
 * component and compare the order of the calls it received.
 */
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Sprite.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class NodeTest : public enginetest::EngineTest {
protected:
    // A plain 10 × 10 rectangle whose red channel names it in the drawn quads.
    Sprite* box(uint8_t id) {
        Sprite* sprite = Sprite::create();
        sprite->setTextureRect(Rect(0, 0, 10, 10));
        sprite->setPosition(ScreenPoint(100, 100));
        sprite->setColor(Color3B(id, 0, 0));
        return sprite;
    }
    std::vector<int> drawnIds() {
        std::vector<int> ids;
        // Quads are listed in submission order, so the position of an id in the result is its
        // place in the draw order.
        for (const NullRenderer::Submitted& s : renderer().lastFrameQuads()) {
            ids.push_back(s.quad.bottomLeft.color.r);
        }
        return ids;
    }
};

TEST_F(NodeTest, ChildrenDrawByZOrderWithTiesInInsertionOrderAndNegativeZBeforeTheParent) {
    Scene* scene = runScene();
    Sprite* parent = box(100);
    scene->addChild(parent);
    parent->addChild(box(3), 2);
    parent->addChild(box(1), -1);
    parent->addChild(box(4), 2);
    parent->addChild(box(2), 0);
    parent->addChild(box(0), -5);
    runtime().step(0.0);
    // The children at -5 and -1 come before the parent (100), then the one at 0, then the two at
    // 2, where 3 was added before 4.
    EXPECT_EQ(drawnIds(), (std::vector<int>{0, 1, 100, 2, 3, 4}));

    // A changed z-order re-sorts; the tie with the earlier sibling keeps insertion order.
    Node* moved = parent->getChildren()[1]; // id 1
    moved->setLocalZOrder(2);
    runtime().step(0.0);
    // Id 1 now ties with 3 and 4 at z 2. It was added between them, so it is drawn between them.
    EXPECT_EQ(drawnIds(), (std::vector<int>{0, 100, 2, 3, 1, 4}));
}

TEST_F(NodeTest, HiddenSubtreesDrawNothing) {
    Scene* scene = runScene();
    Sprite* parent = box(1);
    parent->addChild(box(2));
    scene->addChild(parent);
    scene->addChild(box(3));
    // Only the parent is hidden; its child's own flag is untouched, yet neither may be drawn.
    parent->setVisible(false);
    runtime().step(0.0);
    EXPECT_EQ(drawnIds(), std::vector<int>{3});
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereEnabled) {
    struct Case {
        const char* name;
        bool cascadeOpacity;
        bool cascadeColor;
        uint8_t childOpacity;
        Color3B childColor;
    };
    // A cascade multiplies by the parent's value over 255: opacity 200 × 128 / 255 is about 100,
    // red 255 × 128 / 255 = 128, and green 128 × 128 / 255 is about 64. Without it the child's own
    // values stand.
    const Case cases[] = {
        {"no cascade", false, false, 200, Color3B(255, 128, 0)},
        {"opacity", true, false, 100, Color3B(255, 128, 0)},
        {"colour", false, true, 200, Color3B(128, 64, 0)},
        {"both", true, true, 100, Color3B(128, 64, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty scene, or the quad of the previous case would break the count
        // of one below.
        runtime().reset();
        Scene* scene = runScene();
        Node* parent = Node::create();
        parent->setOpacity(128);
        parent->setColor(Color3B(128, 128, 255));
        parent->setCascadeOpacityEnabled(c.cascadeOpacity);
        parent->setCascadeColorEnabled(c.cascadeColor);
        Sprite* child = box(255);
        child->setColor(Color3B(255, 128, 0));
        child->setOpacity(200);
        parent->addChild(child);
        scene->addChild(parent);
        // The displayed values are read before any step, so they have to be up to date as soon as
        // the node is in the tree.
        EXPECT_EQ(child->getDisplayedOpacity(), c.childOpacity);
        EXPECT_EQ(child->getDisplayedColor(), c.childColor);
        runtime().step(0.0);
        ASSERT_EQ(renderer().lastFrameQuads().size(), 1u);
        const Color4B drawn = renderer().lastFrameQuads()[0].quad.topRight.color;
        EXPECT_EQ(drawn, Color4B(c.childColor, c.childOpacity));
    }
}

TEST_F(NodeTest, PointsConvertBetweenNodeAndWorldSpace) {
    // parent: 200 × 100 content, anchor at its centre, at (300, 400), scaled 2 × 0.5.
    Node* parent = Node::create();
    parent->setContentSize(Size(200, 100));
    parent->setAnchorPoint(ScreenPoint(0.5f, 0.5f));
    parent->setPosition(ScreenPoint(300, 400));
    parent->setScaleX(2.0f);
    parent->setScaleY(0.5f);
    Node* child = Node::create();
    child->setPosition(ScreenPoint(10, 20));
    child->setScale(3.0f);
    parent->addChild(child);

    struct Case {
        const Node* node;
        ScreenPoint local;
        ScreenPoint world;
    };
    // World is position + (local - anchor point) × scale. For the parent's origin, x is 300 + (0 -
    // 100) × 2 = 100 and y is 400 + (0 - 50) × 0.5 = 375. The child's (1, 1) is first (13, 23) in
    // the parent, then (126, 386.5).
    const Case cases[] = {
        {parent, ScreenPoint(0, 0), ScreenPoint(100, 375)},
        {parent, ScreenPoint(100, 50), ScreenPoint(300, 400)},
        {parent, ScreenPoint(200, 100), ScreenPoint(500, 425)},
        {child, ScreenPoint(0, 0), ScreenPoint(120, 385)},
        {child, ScreenPoint(1, 1), ScreenPoint(126, 386.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.local.x << "," << c.local.y);
        const ScreenPoint world = c.node->convertToWorldSpace(c.local);
        EXPECT_NEAR(world.x, c.world.x, 1e-3f);
        EXPECT_NEAR(world.y, c.world.y, 1e-3f);
        // The way back starts from the expected world point, not the computed one, so an error in
        // one direction cannot cancel the same error in the other.
        const ScreenPoint back = c.node->convertToNodeSpace(c.world);
        EXPECT_NEAR(back.x, c.local.x, 1e-3f);
        EXPECT_NEAR(back.y, c.local.y, 1e-3f);
    }
    // The box is measured in the space of the node's parent; this node has none, so it matches the
    // world corners above.
    EXPECT_EQ(parent->getBoundingBox(), Rect(100, 375, 400, 50));
}

TEST_F(NodeTest, RefusedChildrenLeaveTheTreeAsItWas) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    Node* elsewhere = Node::create();

    parent->addChild(nullptr);
    elsewhere->addChild(child);   // already has a parent
    grandchild->addChild(parent); // cycle
    child->addChild(child);       // itself
    // Each of the four refusals writes exactly one log line.
    EXPECT_EQ(logLines.size(), 4u);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(parent->getParent(), nullptr);
    EXPECT_EQ(elsewhere->getChildrenCount(), 0u);
    EXPECT_EQ(grandchild->getChildrenCount(), 0u);
}

TEST_F(NodeTest, NamesFindDirectChildrenOrAnyDescendant) {
    Node* root = Node::create();
    Node* a = Node::create();
    Node* deep = Node::create();
    root->addChild(a, 0, "a");
    a->addChild(deep, 0, "GameManager");
    EXPECT_EQ(root->getChildByName("a"), a);
    // The direct lookup stops at the first level, so a grandchild's name is not found.
    EXPECT_EQ(root->getChildByName("GameManager"), nullptr);
    EXPECT_EQ(root->findDescendantByName("GameManager"), deep);
    EXPECT_EQ(root->findDescendantByName("nothing"), nullptr);
}

class RecordingComponent : public Component {
public:
    // The component keeps a bare pointer to the list, so the list must outlive the component and
    // its callbacks.
    static RecordingComponent* create(std::vector<std::string>* calls) {
        RecordingComponent* component = makeObject<RecordingComponent>();
        component->calls_ = calls;
        return component;
    }
    void onAdd() override { calls_->push_back("add"); }
    void onRemove() override { calls_->push_back("remove"); }
    // The entry differs if the owner is not yet marked as running, which lets the test check that
    // order too.
    void onEnter() override { calls_->push_back(getOwner()->isRunning() ? "enter" : "enter before running"); }
    void onExit() override { calls_->push_back("exit"); }

private:
    std::vector<std::string>* calls_ = nullptr;
};

TEST_F(NodeTest, ComponentsAreToldWhenTheirNodeEntersAndLeavesTheRunningScene) {
    Scene* scene = runScene();
    std::vector<std::string> calls;
    Node* node = Node::create();
    RecordingComponent* component = RecordingComponent::create(&calls);
    node->addComponent(component);
    EXPECT_EQ(component->getOwner(), node);
    Node* parent = Node::create();
    parent->addChild(node);
    // The node enters as part of its parent's subtree, so the notice has to travel down from the
    // node that was added.
    scene->addChild(parent);
    parent->removeFromParent();
    node->removeComponent(component);
    EXPECT_EQ(component->getOwner(), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"add", "enter", "exit", "remove"}));

    // No step runs in this test, so the component just taken off the first node can still be given
    // to another.
    Node* other = Node::create();
    other->addComponent(component);
    // A component has one owner at a time; adding it again is refused with a log line, even on the
    // node that has it.
    other->addComponent(component);
    EXPECT_TRUE(logged("already belongs"));
}

TEST_F(NodeTest, DestroyingANodeCallsNoneOfItsComponents) {
    std::vector<std::string> calls;
    {
        Ref<Node> node = Node::create();
        node->addComponent(RecordingComponent::create(&calls));
        // The step drains the pool, which leaves the Ref as the node's last owner, so the end of
        // the block destroys it.
        runtime().step(0.0);
    }
    runtime().step(0.0);
    // Destruction reports neither an exit nor a removal.
    EXPECT_EQ(calls, std::vector<std::string>{"add"});
}

} // namespace
