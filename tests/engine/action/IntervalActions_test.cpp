/*
 * Checks the timed and instant actions on a node by stepping the runtime and reading the node's
 * position, opacity or visibility. Most tests look at a halfway point as well as the end, and some
 * disturb the node or stop the action on the way. The later tests cover what actions share:
 * cloning, being run a second time, and waiting while their node is outside the running scene.
 */
#include "Engine/Action/Blink.h"
#include "Engine/Action/DelayTime.h"
#include "Engine/Action/FadeActions.h"
#include "Engine/Action/InstantActions.h"
#include "Engine/Action/MoveActions.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class IntervalActionsTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        node = Node::create();
        runScene()->addChild(node);
    }
    Node* node = nullptr;
};

TEST_F(IntervalActionsTest, MoveToEndsExactlyAtItsDestinationWhateverElseMovedTheNode) {
    node->setPosition(ScreenPoint(10, 10));
    node->runAction(MoveTo::create(0.2f, ScreenPoint(50, 90)));
    // Three of the six frames that 0.2 s takes, so x is halfway from 10 to 50, at 30. The jump to
    // (0, 0) that follows must not shift the end point.
    stepFrames(3);
    EXPECT_NEAR(node->getPosition().x, 30.0f, 0.01f);
    node->setPosition(ScreenPoint(0, 0));
    stepFrames(3);
    EXPECT_EQ(node->getPosition(), ScreenPoint(50, 90));
}

TEST_F(IntervalActionsTest, MoveByKeepsOutsideChangesAndTwoMovesAddUp) {
    node->runAction(MoveBy::create(0.2f, ScreenPoint(60, 0)));
    node->runAction(MoveBy::create(0.2f, ScreenPoint(0, 30)));
    stepFrames(3);
    // The shift comes in the middle of both moves and must survive them: y ends at 30 from the
    // second move plus 100 from here, while x gets its 60 from the first move alone.
    node->setPosition(node->getPosition() + ScreenPoint(0, 100)); // e.g. a camera shift
    stepFrames(3);
    EXPECT_FLOAT_EQ(node->getPosition().x, 60.0f);
    EXPECT_FLOAT_EQ(node->getPosition().y, 130.0f);
}

// Game objects follow every move (an actor re-sorts itself by row) by overriding the two-value form.
class FollowingNode : public Node {
public:
    using Node::setPosition;
    // Overriding this form would hide the one that takes a ScreenPoint, hence the using
    // declaration above.
    void setPosition(float x, float y) override {
        Node::setPosition(x, y);
        seen.emplace_back(x, y);
    }
    std::vector<ScreenPoint> seen;
};

TEST_F(IntervalActionsTest, TimedMovesGoThroughTheOverriddenSetPositionEveryFrame) {
    FollowingNode* follower = makeObject<FollowingNode>();
    runtime().getRunningScene()->addChild(follower);
    follower->runAction(MoveBy::create(0.1f, ScreenPoint(30, 0)));
    // The move takes three frames of 10 points each. The fourth frame shows that a finished move
    // doesn't set the position again.
    stepFrames(4);
    ASSERT_EQ(follower->seen.size(), 3u);
    EXPECT_NEAR(follower->seen[0].x, 10.0f, 0.01f);
    EXPECT_EQ(follower->seen[2], ScreenPoint(30, 0));
}

TEST_F(IntervalActionsTest, FadesGoFromTheCurrentOpacity) {
    struct Case {
        const char* name;
        uint8_t start;
        std::function<FiniteTimeAction*()> make;
        uint8_t half;
        uint8_t end;
    };
    // The half values lie midway between the start and the end: 55 + (255 - 55) / 2 = 155 for the
    // fade in, 100 on the way from 200 to 0, and 50 on the way from 0 to 100.
    const Case cases[] = {
        {"fade in", 55, [] { return FadeIn::create(0.2f); }, 155, 255},
        {"fade out", 200, [] { return FadeOut::create(0.2f); }, 100, 0},
        {"fade to", 0, [] { return FadeTo::create(0.2f, 100); }, 50, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->setOpacity(c.start);
        node->runAction(c.make());
        stepFrames(3);
        // One step of tolerance, as opacity is a whole number. The end value below must be exact.
        EXPECT_NEAR(node->getOpacity(), c.half, 1);
        stepFrames(3);
        EXPECT_EQ(node->getOpacity(), c.end);
    }
}

TEST_F(IntervalActionsTest, BlinkTogglesAndRestoresVisibility) {
    // Two blinks over 0.4 s: hidden for the first half of each 0.2 s slice, shown for the second.
    // Sampled half a frame off the slice edges.
    node->runAction(Blink::create(0.4f, 2));
    std::vector<bool> seen;
    // The first step is half a frame, so the samples fall at 1/60 s, 3/60 s, 5/60 s and so on,
    // while visibility changes at multiples of 6/60 s. That gives three samples to each half
    // slice, the last one at 23/60 s.
    runtime().step(1.0 / 60.0);
    seen.push_back(node->isVisible());
    for (int frame = 1; frame < 12; ++frame) {
        runtime().step(1.0 / 30.0);
        seen.push_back(node->isVisible());
    }
    const std::vector<bool> expected = {false, false, false, true, true, true,
                                        false, false, false, true, true, true};
    EXPECT_EQ(seen, expected);
    // This step passes the 0.4 s, so the blink is over and no longer counted among the running
    // actions.
    runtime().step(1.0 / 30.0);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // A single blink over one second hides the node for the first half second, so it is hidden at
    // 0.1 s when the action is stopped.
    Action* early = node->runAction(Blink::create(1.0f, 1));
    runtime().step(0.1);
    EXPECT_FALSE(node->isVisible());
    node->stopAction(early);
    EXPECT_TRUE(node->isVisible()) << "stopping early gives the node back as it was";
}

TEST_F(IntervalActionsTest, InstantActionsShowHideAndRemove) {
    node->setVisible(false);
    node->runAction(Show::create());
    // A step of no length is enough, since an instant action needs no time to pass.
    runtime().step(0.0);
    EXPECT_TRUE(node->isVisible());
    node->runAction(Hide::create());
    runtime().step(0.0);
    EXPECT_FALSE(node->isVisible());
    // Holds the node through its removal from the parent, so that it can still be asked for its
    // parent afterwards.
    Ref<Node> watched = node;
    node->runAction(RemoveSelf::create());
    runtime().step(0.0);
    EXPECT_EQ(watched->getParent(), nullptr);
}

TEST_F(IntervalActionsTest, ClonesAreUnstartedCopiesWithTheSameParameters) {
    std::vector<FiniteTimeAction*> originals = {MoveBy::create(0.5f, ScreenPoint(1, 2)),
                                                FadeTo::create(0.25f, 9), Blink::create(0.75f, 3),
                                                DelayTime::create(1.5f), CallFunc::create([] {})};
    for (FiniteTimeAction* original : originals) {
        // The original is started before it is cloned, so the checks show that the copy takes over
        // the duration but not the target, and that the original keeps its own.
        node->runAction(original);
        FiniteTimeAction* copy = original->clone();
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, original);
        EXPECT_FLOAT_EQ(copy->getDuration(), original->getDuration());
        EXPECT_EQ(copy->getTarget(), nullptr);
        EXPECT_EQ(original->getTarget(), node);
    }
}

TEST_F(IntervalActionsTest, RunningAnActionThatAlreadyRunsRunsACopy) {
    Node* other = Node::create();
    runtime().getRunningScene()->addChild(other);
    Action* move = node->runAction(MoveBy::create(0.1f, ScreenPoint(10, 0)));
    // The first node still runs this action, so the second must get a different object. Both nodes
    // then travel the full 10 points, which shows that neither takes progress from the other.
    Action* second = other->runAction(move);
    EXPECT_NE(second, move);
    EXPECT_TRUE(logged("running a copy"));
    stepFrames(4);
    EXPECT_EQ(node->getPosition(), ScreenPoint(10, 0));
    EXPECT_EQ(other->getPosition(), ScreenPoint(10, 0));
}

TEST_F(IntervalActionsTest, ActionsWaitWhileTheNodeIsOffTheRunningScene) {
    // Held by a reference because no parent owns it while the frames below go by.
    Ref<Node> offScene = Node::create();
    offScene->runAction(MoveBy::create(0.1f, ScreenPoint(10, 0)));
    // Five frames would outlast the 0.1 s move if time counted off the scene. Once the node is
    // added, the move still needs its full three frames.
    stepFrames(5);
    EXPECT_EQ(offScene->getPosition(), ScreenPoint(0, 0));
    runtime().getRunningScene()->addChild(offScene);
    stepFrames(3);
    EXPECT_EQ(offScene->getPosition(), ScreenPoint(10, 0));
}

} // namespace
