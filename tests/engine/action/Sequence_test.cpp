/*
 * Checks the timing and order of steps in a sequence, alone and with parallel actions inside. Each
 * test runs a sequence on one node in a running scene, steps the runtime by hand and looks at the
 * node's position and at flags or lists filled by callbacks. The callbacks show in which frame a
 * step was reached, so most expectations are frame counts worked out from the durations.
 */
#include "Engine/Action/DelayTime.h"
#include "Engine/Action/InstantActions.h"
#include "Engine/Action/MoveActions.h"
#include "Engine/Action/Sequence.h"
#include "Engine/Action/Spawn.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class SequenceTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        node = Node::create();
        runScene()->addChild(node);
    }
    // The frame (1-based) in which `flag` became true, or 0.
    int frameWhen(const bool& flag, int maxFrames, double dt = 1.0 / 30.0) {
        // Counts from the call, not from the start of the action. `flag` is a reference, so a
        // change made by a callback during the step is seen at once.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            runtime().step(dt);
            if (flag) {
                return frame;
            }
        }
        return 0;
    }
    Node* node = nullptr;
};

TEST_F(SequenceTest, CallAfterAMoveFiresInTheFrameTheMoveEnds) {
    // Summed float deltas can fall a hair short of the duration (15 × 1/50 s < 0.3 s); the call
    // must still come in the frame the move ends.
    struct Case {
        int fps;
        float duration;
        int frame;
    };
    for (const Case c : {Case{30, 0.3f, 9}, Case{50, 0.3f, 15}, Case{60, 1.0f, 60}}) {
        SCOPED_TRACE(c.fps);
        // The node is shared by the cases and the move has a fixed goal; without the reset, later
        // cases would start where they should end.
        node->setPosition(ScreenPoint(0, 0));
        bool called = false;
        ScreenPoint positionAtCall;
        node->runAction(
            Sequence::create(MoveTo::create(c.duration, ScreenPoint(90, 0)), CallFunc::create([&] {
                                 called = true;
                                 positionAtCall = node->getPosition();
                             })));
        EXPECT_EQ(frameWhen(called, 200, 1.0 / c.fps), c.frame);
        // Compared exactly: the move has to set its end position before the callback runs, not
        // merely come close.
        EXPECT_EQ(positionAtCall, ScreenPoint(90, 0));
    }
}

TEST_F(SequenceTest, LeftoverTimeFlowsIntoTheNextStep) {
    // The delay ends a third of the way into frame 3; the move gets the remaining 2/90 s at once.
    node->runAction(Sequence::create(DelayTime::create(0.08f), MoveBy::create(0.1f, ScreenPoint(100, 0))));
    // Three frames are 0.1 s. The delay uses 0.08 s, so the move has had 0.02 of its 0.1 s and
    // stands at x = 20.
    stepFrames(3);
    EXPECT_NEAR(node->getPosition().x, 100.0f * (0.1f - 0.08f) / 0.1f, 0.01f);
    stepFrames(3);
    EXPECT_FLOAT_EQ(node->getPosition().x, 100.0f);
}

TEST_F(SequenceTest, InstantStepsRunTogetherInTheFrameTheStepBeforeEnds) {
    std::vector<int> order;
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { order.push_back(1); }),
                                     CallFunc::create([&] { order.push_back(2); }), DelayTime::create(0.1f),
                                     CallFunc::create([&] { order.push_back(3); })));
    // Two frames are about 0.067 s, still inside the first delay. The third ends it and runs both
    // callbacks in order; the second delay ends in frame 6.
    stepFrames(2);
    EXPECT_TRUE(order.empty());
    stepFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    stepFrames(3);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, ZeroDurationCompletesOnTheFirstUpdate) {
    bool called = false;
    node->runAction(Sequence::create(MoveTo::create(0.0f, ScreenPoint(5, 5)), DelayTime::create(0.0f),
                                     CallFunc::create([&] { called = true; })));
    EXPECT_FALSE(called) << "nothing runs before a frame";
    // Even a step of no length must finish steps of no length and reach the callback behind them.
    runtime().step(0.0);
    EXPECT_TRUE(called);
    EXPECT_EQ(node->getPosition(), ScreenPoint(5, 5));
}

TEST_F(SequenceTest, NullStepsAreSkippedAndAnEmptySequenceEndsAtOnce) {
    Sequence* withNull = Sequence::create(std::vector<FiniteTimeAction*>{nullptr, DelayTime::create(0.1f)});
    EXPECT_FLOAT_EQ(withNull->getDuration(), 0.1f);
    EXPECT_TRUE(logged("null step"));
    node->runAction(Sequence::create(std::vector<FiniteTimeAction*>{}));
    runtime().step(1.0 / 30.0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, StoppingInTheMiddleSkipsTheRemainingSteps) {
    bool called = false;
    Action* action =
        node->runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] { called = true; })));
    // Stops at 0.1 s, halfway through the delay; the ten further frames go well past the 0.2 s at
    // which the callback was due.
    stepFrames(3);
    node->stopAction(action);
    stepFrames(10);
    EXPECT_FALSE(called);
}

TEST_F(SequenceTest, SpawnRunsSideBySideAndLastsAsLongAsTheLongest) {
    bool done = false;
    Spawn* spawn =
        Spawn::create(MoveBy::create(0.1f, ScreenPoint(30, 0)), MoveBy::create(0.3f, ScreenPoint(0, 90)));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.3f);
    node->runAction(Sequence::create(spawn, CallFunc::create([&] { done = true; })));
    // After 0.1 s the short move is complete and the long one has done a third of its 90 units.
    stepFrames(3);
    EXPECT_FLOAT_EQ(node->getPosition().x, 30.0f);
    EXPECT_NEAR(node->getPosition().y, 30.0f, 0.01f);
    // Counted from frame 3, so the callback comes in frame 9, at 0.3 s. The short move must not
    // have gone on past x = 30 meanwhile.
    EXPECT_EQ(frameWhen(done, 20), 6);
    EXPECT_EQ(node->getPosition(), ScreenPoint(30, 90));
}

} // namespace
