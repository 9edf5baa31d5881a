#include "Game/Widget/MessageLogView.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Scene/Label.h"
#include "Game/Config.h"
#include "Game/Widget/WInGameFooter.h"
#include "game/Widget/WidgetWorld.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

const std::string kFixtures = GLOOMHOLD_FIXTURES;

// The view as the dungeon screen has it, inside the footer. Every case begins as a new process would:
// the timing settings forgotten and the configuration read again.
class MessageLogViewTest : public widgettest::WidgetWorld {
protected:
    void SetUp() override {
        WidgetWorld::SetUp();
        MessageLogView::ForgetTimingSettings();
        useConfig(GLOOMHOLD_RESOURCES);
        listenersBefore = manager->MessageLogAddedEvent.GetSubscriberCount();
        footer = WInGameFooter::create();
        scene->addChild(footer, 4);
        view = footer->getMessageLogView();
    }
    void TearDown() override {
        WidgetWorld::TearDown();
        Config::Initialize();
    }
    // The configuration of that folder (the fixture's tables have none, so they stay in front of it).
    void useConfig(const std::string& folder) {
        engine::Assets::instance().setSearchPaths({kFixtures + "/game/actors", folder, GLOOMHOLD_RESOURCES});
        Config::Initialize();
    }
    // A line "<name> picked up" through the game manager's message log.
    void logLine(const std::string& name) { manager->LogMessage("2", {{"<ItemName>", name}}); }
    static int framesFor(double seconds) { return static_cast<int>(std::lround(seconds / kFrame)); }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const engine::Label* line : view->getLines()) {
            out.push_back(line->getString());
        }
        return out;
    }
    // The lines now shown, held so that the test can still look at them once the view lets them go.
    std::vector<engine::Ref<engine::Label>> keepLines() const {
        return {view->getLines().begin(), view->getLines().end()};
    }
    // Where the line's top-left corner sits, in points below the view's top edge.
    float depthOf(const engine::Label* line) const {
        EXPECT_EQ(line->getAnchorPoint(), engine::ScreenPoint(0.0f, 1.0f));
        EXPECT_EQ(line->getPosition().x, 0.0f);
        return view->getContentSize().height - line->getPosition().y;
    }
    bool shows(const engine::Label* line) const { return line->getParent() == view; }

    size_t listenersBefore = 0;
    WInGameFooter* footer = nullptr;
    MessageLogView* view = nullptr;
};

TEST_F(MessageLogViewTest, ListensToTheMessageLogFromTheNextFrame) {
    EXPECT_TRUE(view->isScheduled("initializeLogView"));
    EXPECT_EQ(manager->MessageLogAddedEvent.GetSubscriberCount(), listenersBefore);
    logLine("Early");
    EXPECT_TRUE(view->getLines().empty()) << "not listening yet";

    stepFrames(1);
    EXPECT_EQ(manager->MessageLogAddedEvent.GetSubscriberCount(), listenersBefore + 1);
    logLine("Sword");
    EXPECT_EQ(texts(), std::vector<std::string>{"Sword picked up"});
    const engine::Label* line = view->getLines().front();
    EXPECT_EQ(line->getFontSize(), 20.0f);
    EXPECT_EQ(depthOf(line), 0.0f);
}

TEST_F(MessageLogViewTest, WithoutAGameManagerOnTheNextFrameItStaysEmptyForGood) {
    manager->setName("Elsewhere");
    stepFrames(1);
    manager->setName("GameManager");
    stepFrames(1);
    logLine("Sword");
    EXPECT_TRUE(view->getLines().empty());
    EXPECT_EQ(manager->MessageLogAddedEvent.GetSubscriberCount(), listenersBefore);
}

TEST_F(MessageLogViewTest, ALineShowsThenFadesThenGoes) {
    stepFrames(1);
    logLine("Sword");
    const engine::Ref<engine::Label> line = view->getLines().front();
    stepFrames(framesFor(0.95));
    EXPECT_EQ(line->getOpacity(), 255);
    stepFrames(framesFor(0.55)); // 1.5 s: half way through the fade
    EXPECT_GT(line->getOpacity(), 100);
    EXPECT_LT(line->getOpacity(), 155);
    stepFrames(framesFor(0.45)); // 1.95 s
    EXPECT_TRUE(shows(line));
    stepFrames(framesFor(0.1));
    EXPECT_TRUE(view->getLines().empty());
    EXPECT_EQ(view->getChildrenCount(), 0u);
}

TEST_F(MessageLogViewTest, NewestOnTopOlderPushedDownAndTheOldestGoesFirst) {
    stepFrames(1);
    const int apart = framesFor(0.25);
    logLine("A");
    stepFrames(apart);
    logLine("B");
    stepFrames(apart);
    logLine("C");
    ASSERT_EQ(texts(), (std::vector<std::string>{"C picked up", "B picked up", "A picked up"}));
    const std::vector<engine::Ref<engine::Label>> lines = keepLines();
    EXPECT_EQ(depthOf(lines[0]), 0.0f);
    EXPECT_EQ(depthOf(lines[1]), 28.0f);
    EXPECT_EQ(depthOf(lines[2]), 56.0f);

    // 2.05 s after A came, A is gone; the others stay where they were.
    stepFrames(framesFor(2.05) - 2 * apart);
    EXPECT_FALSE(shows(lines[2]));
    EXPECT_EQ(texts(), (std::vector<std::string>{"C picked up", "B picked up"}));
    EXPECT_EQ(depthOf(lines[0]), 0.0f);
    EXPECT_EQ(depthOf(lines[1]), 28.0f);
    stepFrames(apart);
    EXPECT_EQ(texts(), std::vector<std::string>{"C picked up"});
    EXPECT_EQ(depthOf(lines[0]), 0.0f);

    logLine("D");
    EXPECT_EQ(depthOf(view->getLines()[0]), 0.0f);
    EXPECT_EQ(depthOf(lines[0]), 28.0f);
}

TEST_F(MessageLogViewTest, AFadingLinePushedDownKeepsFading) {
    stepFrames(1);
    logLine("A");
    const engine::Ref<engine::Label> fading = view->getLines().front();
    stepFrames(framesFor(1.5));
    const int halfFaded = fading->getOpacity();
    ASSERT_LT(halfFaded, 255);
    logLine("B");
    EXPECT_EQ(depthOf(fading), 28.0f);
    EXPECT_EQ(fading->getOpacity(), halfFaded) << "moved at once, its fade untouched";
    stepFrames(framesFor(0.25));
    EXPECT_LT(fading->getOpacity(), halfFaded);
    stepFrames(framesFor(0.3)); // 2.05 s after A came
    EXPECT_FALSE(shows(fading));
    EXPECT_EQ(texts(), std::vector<std::string>{"B picked up"});
    EXPECT_EQ(view->getLines().front()->getOpacity(), 255);
}

TEST_F(MessageLogViewTest, LinesBeyondTheThirdHangBelowTheViewUntilTheirTimeIsUp) {
    stepFrames(1);
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        logLine(name);
    }
    const std::vector<engine::Ref<engine::Label>> lines = keepLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(depthOf(lines[3]), 84.0f) << "the fourth begins at the view's bottom edge";
    EXPECT_EQ(depthOf(lines[4]), 112.0f);
    stepFrames(framesFor(2.05));
    EXPECT_TRUE(view->getLines().empty());
}

// The shipped file, a file with other timings and one without the keys (the defaults, 1 s each).
TEST_F(MessageLogViewTest, TimingsComeFromTheConfiguration) {
    struct Case {
        std::string folder;
        double showSecond;
        double fadeOutSecond;
    };
    const Case cases[] = {
        {GLOOMHOLD_RESOURCES, 1.0, 1.0},
        {kFixtures + "/game/logview", 0.5, 2.0},
        {kFixtures + "/game/config/empty", 1.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        TearDown();
        SetUp();
        useConfig(c.folder);
        stepFrames(1);
        logLine("Sword");
        const engine::Ref<engine::Label> line = view->getLines().front();
        stepFrames(framesFor(c.showSecond - 0.05));
        EXPECT_EQ(line->getOpacity(), 255);
        stepFrames(framesFor(0.15));
        EXPECT_LT(line->getOpacity(), 255);
        stepFrames(framesFor(c.fadeOutSecond - 0.15));
        EXPECT_TRUE(shows(line));
        stepFrames(framesFor(0.1));
        EXPECT_FALSE(shows(line));
    }
}

TEST_F(MessageLogViewTest, TimingsAreReadOnceForTheWholeRun) {
    useConfig(kFixtures + "/game/logview"); // 0.5 s shown, 2 s fading
    stepFrames(1);
    logLine("First");
    useConfig(GLOOMHOLD_RESOURCES); // 1 s and 1 s, too late
    logLine("Second");
    const engine::Ref<engine::Label> second = view->getLines().front();
    stepFrames(framesFor(0.6));
    EXPECT_LT(second->getOpacity(), 255);
    stepFrames(framesFor(1.85)); // 2.45 s
    EXPECT_TRUE(shows(second));
}

TEST_F(MessageLogViewTest, AViewThatIsGoneHearsNothing) {
    stepFrames(1);
    logLine("Fading");
    stepFrames(framesFor(1.5));
    footer->removeFromParent();
    footer = nullptr;
    view = nullptr;
    stepFrames(1); // freed at the end of the frame
    EXPECT_EQ(manager->MessageLogAddedEvent.GetSubscriberCount(), listenersBefore);
    logLine("Later");
    stepFrames(framesFor(1.0));
}

} // namespace
