/*
 * Checks an action that is run by one node but acts on another. The tests cover refused arguments,
 * its use as a step in the owner's sequence, and how long it keeps the other node alive.
 */
#include "Engine/Action/InstantActions.h"
#include "Engine/Action/MoveActions.h"
#include "Engine/Action/Sequence.h"
#include "Engine/Action/TargetedAction.h"
#include "support/EngineTest.h"

using namespace engine;

class TargetedActionTest : public enginetest::EngineTest {};

TEST_F(TargetedActionTest, NeedsANodeAndAnAction) {
    EXPECT_EQ(TargetedAction::create(nullptr, MoveBy::create(1.0f, ScreenPoint())), nullptr);
    EXPECT_EQ(TargetedAction::create(Node::create(), nullptr), nullptr);
    // One log line for each refused call.
    EXPECT_EQ(logLines.size(), 2u);
}

TEST_F(TargetedActionTest, MovesTheOtherNodeAsAStepOfTheOwnersSequence) {
    Scene* scene = runScene();
    Node* owner = Node::create();
    Node* other = Node::create();
    scene->addChild(owner);
    scene->addChild(other);
    bool called = false;
    owner->runAction(Sequence::create(TargetedAction::create(other, MoveBy::create(0.1f, ScreenPoint(0, 40))),
                                      CallFunc::create([&] { called = true; })));
    stepFrames(3);
    EXPECT_EQ(other->getPosition(), ScreenPoint(0, 40));
    EXPECT_EQ(owner->getPosition(), ScreenPoint(0, 0));
    EXPECT_TRUE(called);
}

TEST_F(TargetedActionTest, KeepsItsNodeAliveAfterTheNodeLeftTheTree) {
    Scene* scene = runScene();
    Node* owner = Node::create();
    scene->addChild(owner);
    int destroyed = 0;
    Node* other = enginetest::TrackedNode::create(&destroyed);
    scene->addChild(other);
    owner->runAction(TargetedAction::create(other, MoveBy::create(0.2f, ScreenPoint(10, 0))));
    // From here the action's reference is what keeps the node alive, so `other` may be read only
    // while the action runs. After 0.1 of 0.2 s it is at x = 5.
    other->removeFromParent();
    stepFrames(3);
    EXPECT_EQ(destroyed, 0);
    EXPECT_NEAR(other->getPosition().x, 5.0f, 0.01f);
    // Eight frames in all, about 0.27 s, so the action has ended and `other` no longer points to a
    // live node.
    stepFrames(5);
    EXPECT_EQ(destroyed, 1) << "freed once the action let go";
}
