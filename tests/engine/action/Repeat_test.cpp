/*
 * Checks how finite and endless repeats play out over simulated frames: how often the inner action
 * runs, what the sprite shows afterwards and when the action leaves its node. The fixture puts one
 * sprite in a running scene and cuts three sprite frames from a small sheet. The tests start an
 * action, advance the runtime by hand, then compare shown frames, callback counts or positions.
 */
#include "Engine/Action/Animate.h"
#include "Engine/Action/DelayTime.h"
#include "Engine/Action/InstantActions.h"
#include "Engine/Action/MoveActions.h"
#include "Engine/Action/Repeat.h"
#include "Engine/Action/Sequence.h"
#include "Engine/Assets/Animation.h"
#include "Engine/Scene/Sprite.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class RepeatTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sprite = Sprite::create();
        runScene()->addChild(sprite);
        // One pixel of four bytes per sprite frame. All are white, because frames are told apart
        // by pointer and not by colour.
        Texture* sheet = Texture::createFromPixels(3, 1, std::vector<uint8_t>(3 * 4, 255));
        for (int i = 0; i < 3; ++i) {
            frames.push_back(SpriteFrame::create(sheet, Rect(static_cast<float>(i), 0, 1, 1)));
        }
    }
    int shownFrame() const {
        for (size_t i = 0; i < frames.size(); ++i) {
            if (sprite->getSpriteFrame() == frames[i]) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // Samples the frame shown after half a frame, then after every further frame, so that no
    // sample falls on a frame boundary.
    std::vector<int> sampleFrames(int samples) {
        std::vector<int> seen;
        // The samples fall at 1/60, 3/60, 5/60, 7/60 s and so on, while the picture changes every
        // 6/60 s, so each picture is seen three times per loop.
        runtime().step(1.0 / 60.0);
        seen.push_back(shownFrame());
        for (int i = 1; i < samples; ++i) {
            runtime().step(1.0 / 30.0);
            seen.push_back(shownFrame());
        }
        return seen;
    }
    Sprite* sprite = nullptr;
    // Three frames, 0.1 s each.
    Animation* threeFrames() {
        return Animation::create(std::vector<SpriteFrame*>(frames.begin(), frames.end()), 0.1f);
    }
    // Holds references, since the release pool lets go of created objects when a frame ends and
    // the tests step many frames.
    std::vector<Ref<SpriteFrame>> frames;
};

TEST_F(RepeatTest, FrameAnimationRepeatsForEver) {
    sprite->runAction(RepeatForever::create(Animate::create(threeFrames())));
    const std::vector<int> expected = {0, 0, 0, 1, 1, 1, 2, 2, 2, 0, 0, 0, 1, 1, 1, 2, 2, 2, 0, 0, 0};
    EXPECT_EQ(sampleFrames(21), expected);
    stepFrames(300);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
}

TEST_F(RepeatTest, FrameAnimationOnceOrNTimesEndsOnItsLastFrame) {
    sprite->runAction(Repeat::create(Animate::create(threeFrames()), 2));
    // Two loops take 0.6 s, which is 18 samples. The last two, at about 0.617 and 0.65 s, show
    // that the final picture stays.
    const std::vector<int> expected = {0, 0, 0, 1, 1, 1, 2, 2, 2, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2, 2};
    EXPECT_EQ(sampleFrames(20), expected);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);

    sprite->runAction(Animate::create(threeFrames()));
    stepFrames(10);
    EXPECT_EQ(shownFrame(), 2);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(RepeatTest, AnimateOnANodeThatIsNotASpriteDoesNothing) {
    Node* plain = Node::create();
    runtime().getRunningScene()->addChild(plain);
    plain->runAction(Animate::create(threeFrames()));
    stepFrames(12);
    EXPECT_TRUE(logged("is not a sprite"));
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

TEST_F(RepeatTest, RepeatRunsTheActionTheGivenNumberOfTimes) {
    struct Case {
        unsigned times;
        int expectedCalls;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{3, 3}}) {
        SCOPED_TRACE(c.times);
        int calls = 0;
        Repeat* repeat = Repeat::create(
            Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })), c.times);
        EXPECT_FLOAT_EQ(repeat->getDuration(), 0.1f * static_cast<float>(c.times));
        sprite->runAction(repeat);
        // 15 frames are 0.5 s, enough for the longest case of 0.3 s. The action must be over
        // before `calls` goes out of scope, as the callback refers to it.
        stepFrames(15);
        EXPECT_EQ(calls, c.expectedCalls);
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(RepeatTest, ALongFrameRunsEveryLoopItCovers) {
    int calls = 0;
    sprite->runAction(
        Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })), 5));
    // Three loops of 0.1 s fit and 0.05 s is left for the fourth. The next step has more time than
    // the rest needs, yet the count stops at 5.
    runtime().step(0.35);
    EXPECT_EQ(calls, 3);
    runtime().step(1.0);
    EXPECT_EQ(calls, 5);
}

TEST_F(RepeatTest, RepeatForeverOfAnInstantStepRunsOncePerFrameInsteadOfSpinning) {
    int calls = 0;
    // The repeated sequence takes no time, so looping until the frame's time is used up would not
    // end.
    sprite->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }))));
    stepFrames(4);
    EXPECT_EQ(calls, 4);
}

TEST_F(RepeatTest, StoppingFromInsideTheRepeatedStepEndsIt) {
    int calls = 0;
    sprite->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                                                 if (++calls == 2) {
                                                                     // Removes the action during its own update. This
                                                                     // happens at about 0.2 s, and the rest of the second
                                                                     // must bring no third call.
                                                                     sprite->stopAllActions();
                                                                 }
                                                             }))));
    stepFrames(30);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(RepeatTest, ClonesRepeatIndependently) {
    RepeatForever* original = RepeatForever::create(MoveBy::create(0.1f, ScreenPoint(1, 0)));
    sprite->runAction(original);
    Sprite* other = Sprite::create();
    runtime().getRunningScene()->addChild(other);
    // Cloned before the first step. Each node then covers 3.5 loops of one unit, which needs
    // separate progress and start positions.
    other->runAction(original->clone());
    runtime().step(0.35);
    EXPECT_NEAR(sprite->getPosition().x, 3.5f, 0.01f);
    EXPECT_NEAR(other->getPosition().x, 3.5f, 0.01f);
}

} // namespace
