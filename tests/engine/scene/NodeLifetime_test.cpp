// A node may remove itself, or its parent, from inside its own action callback, touch handler or
// timer; nothing is used after it is freed (ASan proves it) and everything is freed by the end of
// the frame.
#include "Engine/Action/DelayTime.h"
#include "Engine/Action/InstantActions.h"
#include "Engine/Action/MoveActions.h"
#include "Engine/Action/Sequence.h"
#include "Engine/Input/TouchListener.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

enum class Trigger { ActionCallback, TouchHandler, Timer };
enum class Victim { Self, Parent };

struct Case {
    Trigger trigger;
    Victim victim;
};

// Runs once per Case. The tracked nodes report their destruction through the shared counter, so a
// test can tell how many were freed without touching a freed node.
class NodeLifetimeTest : public enginetest::EngineTest, public ::testing::WithParamInterface<Case> {
protected:
    // A parent with one child; both are held by nobody but the tree.
    void SetUp() override {
        EngineTest::SetUp();
        Scene* scene = runScene();
        parent = enginetest::TrackedNode::create(&destroyed);
        child = enginetest::TrackedNode::create(&destroyed);
        child->setContentSize(Size(100, 100));
        parent->addChild(child);
        scene->addChild(parent);
        // A node that only create() has handed out is freed by the end of a step, so after this
        // one the tree alone keeps the pair alive. The assertion shows that its hold is enough.
        runtime().step(0.0);
        ASSERT_EQ(destroyed, 0);
    }

    // Runs `removal` from the chosen kind of callback, then touches the node as callbacks do after
    // removing something (reads its state, starts something new).
    void arm(Trigger trigger, std::function<void()> removal) {
        // The closure lives inside the action, listener or timer of the very node it removes, so
        // both the node and the running callback have to survive until it returns.
        auto body = [this, removal] {
            removal();
            // The name is copied out because the node is gone by the time the test checks it.
            afterRemovalName = child->getName();
            child->setPosition(ScreenPoint(1, 1));
            // Work started on a removed node must not keep it alive or run later: the test expects
            // an empty action runner and the full destroyed count afterwards.
            child->runAction(MoveBy::create(1.0f, ScreenPoint(1, 0)));
            child->scheduleOnce([] {}, 0.0f, "again");
        };
        switch (trigger) {
        case Trigger::ActionCallback:
            // The delay makes the removal happen while the runner is stepping its actions, and it
            // is short enough to end within the three frames the test runs.
            child->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create(body)));
            break;
        case Trigger::TouchHandler: {
            TouchListener* listener = TouchListener::create();
            listener->onTouchBegan = [body](Touch*, TouchEvent*) {
                body();
                return true;
            };
            child->addTouchListener(listener);
            runtime().injectTouchBegan(ScreenPoint(50, 50));
            break;
        }
        case Trigger::Timer:
            child->scheduleOnce(body, 0.05f, "remove");
            break;
        }
    }

    int destroyed = 0;
    Node* parent = nullptr;
    Node* child = nullptr;
    std::string afterRemovalName;
};

TEST_P(NodeLifetimeTest, RemovalFromInsideACallbackIsSafeAndFreesByTheEndOfTheFrame) {
    const Case c = GetParam();
    // A non-empty name tells a callback that read the node after the removal from one that never
    // ran, which would leave afterRemovalName empty.
    child->setName("child");
    arm(c.trigger, [this, c] { (c.victim == Victim::Self ? child : parent)->removeFromParent(); });
    stepFrames(3);
    EXPECT_EQ(afterRemovalName, "child");
    // Removing the child frees one node; removing the parent frees the child with it, so two.
    EXPECT_EQ(destroyed, c.victim == Victim::Self ? 1 : 2);
    // The parent is the scene's only child, so it is still counted when just its own child was
    // removed.
    EXPECT_EQ(runtime().getRunningScene()->getChildrenCount(), c.victim == Victim::Self ? 1u : 0u);
    EXPECT_EQ(runtime().getActionRunner().size(), 0u);
    stepFrames(3); // the freed node's timer and action must not come back
}

// Both victims are paired with each of the three triggers by hand, so a new enum value is not
// tested until its cases are added here.
INSTANTIATE_TEST_SUITE_P(AllTriggers, NodeLifetimeTest,
                         ::testing::Values(Case{Trigger::ActionCallback, Victim::Self},
                                           Case{Trigger::ActionCallback, Victim::Parent},
                                           Case{Trigger::TouchHandler, Victim::Self},
                                           Case{Trigger::TouchHandler, Victim::Parent},
                                           Case{Trigger::Timer, Victim::Self},
                                           Case{Trigger::Timer, Victim::Parent}));

class NodeOwnershipTest : public enginetest::EngineTest {};

TEST_F(NodeOwnershipTest, TheRunnerKeepsARunningNodeAliveUntilItsActionsEnd) {
    Scene* scene = runScene();
    int destroyed = 0;
    Node* node = enginetest::TrackedNode::create(&destroyed);
    scene->addChild(node);
    // The second callback uses the node after the first has taken it out of the tree, so only the
    // runner's hold keeps that pointer valid.
    node->runAction(Sequence::create(DelayTime::create(0.1f),
                                     CallFunc::create([node] { node->removeFromParent(); }),
                                     CallFunc::create([node] { node->setName("still alive"); })));
    // Two frames end before the 0.1 second delay does; the next two pass it, and the node goes
    // once its sequence is over.
    stepFrames(2);
    EXPECT_EQ(destroyed, 0);
    stepFrames(2);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(NodeOwnershipTest, AnOrphanWithActionsIsFreedWithThePool) {
    // Never added to a scene: its actions wait, and nothing keeps it.
    int destroyed = 0;
    Node* node = enginetest::TrackedNode::create(&destroyed);
    node->runAction(MoveBy::create(1.0f, ScreenPoint(1, 0)));
    node->scheduleOnce([] {}, 0.0f, "never");
    // Even a step of zero time releases what only the pool holds; the waiting action and timer do
    // not count as owners.
    runtime().step(0.0);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(NodeOwnershipTest, RemovingAChildKeepsItUntilTheEndOfTheFrameThenFreesIt) {
    Scene* scene = runScene();
    int destroyed = 0;
    Node* node = enginetest::TrackedNode::create(&destroyed);
    scene->addChild(node);
    // This step uses up the reference from create(), so the node's survival below is due to the
    // removal itself.
    runtime().step(0.0);
    scene->removeChild(node);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(node->getParent(), nullptr);
    runtime().step(0.0);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(NodeOwnershipTest, MovingANodeWithoutCleanupKeepsItsActions) {
    Scene* scene = runScene();
    Node* first = Node::create();
    Node* second = Node::create();
    Node* mover = Node::create();
    scene->addChild(first);
    scene->addChild(second);
    first->addChild(mover);
    mover->runAction(MoveBy::create(0.2f, ScreenPoint(20, 0)));
    stepFrames(3);
    // Between the two parents nothing in the tree owns the node, so the test holds its own
    // reference until the second parent has it.
    mover->retain();
    // Passing false skips the cleanup that would stop the action. The first three frames cover
    // only part of the 0.2 second move, so reaching 20 needs the action to carry on under the new
    // parent.
    mover->removeFromParent(false);
    second->addChild(mover);
    mover->release();
    stepFrames(3);
    EXPECT_EQ(mover->getPosition(), ScreenPoint(20, 0));
}

} // namespace
