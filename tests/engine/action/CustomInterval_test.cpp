/*
 * Checks what a custom interval reports to its two callbacks: the progress in each frame, and a
 * single stop call that says whether it finished. The fixture's recording action writes both into
 * vectors, and the tests step the runtime and compare these with what they expect.
 */
#include "Engine/Action/CustomInterval.h"
#include "Engine/Action/DelayTime.h"
#include "Engine/Action/Sequence.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class CustomIntervalTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        node = Node::create();
        runScene()->addChild(node);
    }
    // All actions made here write into the same two vectors, so a test that runs several must
    // clear them in between.
    CustomInterval* recording(float duration) {
        return CustomInterval::create(
            duration, [this](float t) { progress.push_back(t); },
            [this](bool finished) { stops.push_back(finished); });
    }
    Node* node = nullptr;
    std::vector<float> progress;
    std::vector<bool> stops;
};

TEST_F(CustomIntervalTest, ReportsProgressEveryFrameEndingAtExactlyOne) {
    node->runAction(recording(0.1f));
    // At 1/30 s a frame, 0.1 s takes three frames. The two frames more show that nothing is
    // reported after the end.
    stepFrames(5);
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_NEAR(progress[0], 1.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(progress[1], 2.0f / 3.0f, 1e-4f);
    EXPECT_EQ(progress[2], 1.0f);
    EXPECT_EQ(stops, std::vector<bool>{true});
}

TEST_F(CustomIntervalTest, ToldOnceOfAnEarlyStopWhateverStoppedIt) {
    struct Case {
        const char* name;
        std::function<void(Node*, Action*)> stop;
    };
    const Case cases[] = {
        {"stopAction", [](Node* n, Action* a) { n->stopAction(a); }},
        {"stopAllActions", [](Node* n, Action*) { n->stopAllActions(); }},
        {"node removed", [](Node* n, Action*) { n->removeFromParent(); }},
        {"parent removed", [](Node* n, Action*) { n->getParent()->removeFromParent(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stops.clear();
        Node* parent = Node::create();
        runtime().getRunningScene()->addChild(parent);
        Node* target = Node::create();
        parent->addChild(target);
        Action* action = target->runAction(recording(1.0f));
        // Two frames are far short of the one second, so the action is still running when it is
        // stopped. The frames after the stop would bring out a second call.
        stepFrames(2);
        c.stop(target, action);
        stepFrames(2);
        EXPECT_EQ(stops, std::vector<bool>{false});
    }
}

TEST_F(CustomIntervalTest, InsideASequenceItIsToldItFinished) {
    node->runAction(Sequence::create(recording(0.05f), DelayTime::create(0.2f)));
    // The 0.05 s step ends in the second frame, while the sequence is still in its delay after the
    // third. The stop below therefore meets a running sequence whose first step is already done.
    stepFrames(3);
    EXPECT_EQ(stops, std::vector<bool>{true});
    node->stopAllActions();
    EXPECT_EQ(stops, std::vector<bool>{true}) << "a finished step is not stopped twice";
}

TEST_F(CustomIntervalTest, ReplacingTheSceneStopsItEarly) {
    node->runAction(recording(1.0f));
    stepFrames(1);
    runtime().replaceScene(Scene::create());
    stepFrames(1);
    EXPECT_EQ(stops, std::vector<bool>{false});
}

} // namespace
