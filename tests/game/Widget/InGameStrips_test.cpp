#include "Engine/Scene/Label.h"
#include "Game/Config.h"
#include "Game/Widget/MessageLogView.h"
#include "Game/Widget/WInGameFooter.h"
#include "Game/Widget/WInGameHeader.h"
#include "game/Widget/WidgetWorld.h"

namespace {

// Both strips over a floor where the turn loop runs: what a blow does reaches them through the game
// manager alone.
class InGameStripsTest : public widgettest::WidgetWorld {
protected:
    void SetUp() override {
        WidgetWorld::SetUp();
        Config::Initialize(); // the shipped timings: a line stays for two seconds
        MessageLogView::ForgetTimingSettings();
        hero = placeHero();
        ASSERT_NE(hero, nullptr);
        control(hero)->fallback = actortest::waitForInput();
        header = WInGameHeader::create();
        scene->addChild(header, 4);
        footer = WInGameFooter::create();
        scene->addChild(footer, 4);
        stepFrames(1); // the log view starts listening
    }

    Actor* hero = nullptr;
    WInGameHeader* header = nullptr;
    WInGameFooter* footer = nullptr;
};

TEST_F(InGameStripsTest, AnEnemysBlowShowsInTheHeaderAndTheLog) {
    Actor* grunt = place("Grunt", {kHeroCell.x, kHeroCell.y + 2});
    control(grunt)->fallback = actortest::attackToward(eDirection::front);
    control(hero)->answer(actortest::waitTurn());
    ASSERT_TRUE(stepUntil([this]() { return turnsEnded >= 1; }));

    const int hitPoints = static_cast<int>(hero->GetParameterValue("HP"));
    ASSERT_LT(hitPoints, 20);
    EXPECT_EQ(header->getHitPointLabel()->getString(), std::to_string(hitPoints) + "/20");
    EXPECT_FLOAT_EQ(header->getHitPointBar()->getScaleX(), static_cast<float>(hitPoints) / 20.0f);
    const std::vector<engine::Label*>& lines = footer->getMessageLogView()->getLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front()->getString(), "Grunt hits Hero for " + std::to_string(20 - hitPoints));
}

} // namespace
