/*
 * Checks a Fader's whole life: it covers the screen with a rectangle, changes the opacity over
 * time, reports its end once and leaves the scene. The fixture puts a listening node below the
 * fader and counts the touches that get through, while addFader counts finish events. Time moves
 * only when a test steps it.
 */
#include "Game/Scene/Fader.h"

#include "Engine/Input/TouchListener.h"
#include "game/Scene/ScreenWorld.h"

namespace {

class FaderTest : public screentest::ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        scene = engine::Scene::create();
        engine::Runtime::instance().runWithScene(scene);
        below = engine::Node::create();
        scene->addChild(below, 0);
        engine::TouchListener* listener = engine::TouchListener::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::TouchEvent*) {
            ++heardBelow;
            return true;
        };
        below->addTouchListener(listener);
    }

    Fader* addFader(float from, float to) {
        Fader* fader = Fader::create(0.5f, from, to, engine::Color3B(0, 0, 0));
        finished = fader->FadeFinishedEvent.Subscribe([this]() { ++finishedCount; });
        scene->addChild(fader, 1000);
        return fader;
    }

    engine::Scene* scene = nullptr;
    engine::Node* below = nullptr;
    int heardBelow = 0;
    int finishedCount = 0;
    // Kept in the fixture because the event is raised frames after addFader has returned.
    TSubscription finished;
};

TEST_F(FaderTest, FadesItsRectangleRaisesItsEventOnceAndRemovesItself) {
    // The reference keeps the fader alive after it removes itself, so its parent and rectangle can
    // still be read.
    const engine::Ref<Fader> fader = addFader(1.0f, 0.0f);
    engine::Node* rectangle = fader->getRectangle();
    EXPECT_EQ(rectangle->getOpacity(), 255);
    EXPECT_EQ(rectangle->getContentSize(), engine::Runtime::instance().getVisibleSize());
    EXPECT_EQ(fader->getPosition(), centre());
    stepSeconds(0.25);
    EXPECT_NEAR(rectangle->getOpacity(), 127, 10);
    EXPECT_EQ(finishedCount, 0);
    // This brings the total to 0.55 seconds, just past the fade's 0.5.
    stepSeconds(0.3);
    EXPECT_EQ(rectangle->getOpacity(), 0);
    EXPECT_EQ(finishedCount, 1);
    EXPECT_EQ(fader->getParent(), nullptr);
    stepSeconds(1.0);
    EXPECT_EQ(finishedCount, 1);
}

TEST_F(FaderTest, OpacitiesAreFractionsTruncatedAndHeldToTheEnds) {
    struct Case {
        float from;
        uint8_t opacity;
    };
    // Half of 255 is 127.5 and truncates to 127; 2.0 and -1.0 are held to 255 and 0.
    for (const Case c : {Case{0.5f, 127}, Case{1.0f, 255}, Case{0.0f, 0}, Case{2.0f, 255}, Case{-1.0f, 0}}) {
        EXPECT_EQ(Fader::create(0.5f, c.from, 0.0f, engine::Color3B(0, 0, 0))->getRectangle()->getOpacity(),
                  c.opacity)
            << c.from;
    }
}

TEST_F(FaderTest, NothingBelowHearsATouchWhileItExists) {
    // The fade starts fully transparent, so touches must be stopped even before there is anything
    // to see.
    addFader(0.0f, 1.0f);
    tap(centre());
    tap(engine::ScreenPoint(1.0f, 1.0f));
    EXPECT_EQ(heardBelow, 0);
    stepSeconds(0.6);
    tap(centre());
    EXPECT_EQ(heardBelow, 1) << "gone with its fade";
}

} // namespace
