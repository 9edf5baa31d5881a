/*
 * Checks how an actor carries out single actions: stepping, lunging, waiting and turning. A test
 * starts an action on the hero, runs frames, and reads the journal for the entry that marks its
 * end, the body sprite for the animation frame, and the log for complaints. The turn loop is held
 * so that it starts no actions of its own. The later tests give actors faulty action lists and
 * expect them to stand and finish all the same.
 */
#include "Engine/Assets/SpriteFrame.h"
#include "Engine/Scene/Sprite.h"
#include "Game/Object/Actor.h"
#include "game/actors/ActorWorld.h"

using actortest::ActorWorld;

namespace {

class ActorActionsTest : public ActorWorld {
protected:
    void SetUp() override {
        ActorWorld::SetUp();
        // Placed first, the hero is actor 0, which is the index the tests pass to finished().
        hero = place("Hero", {4, 10});
        holdTurnLoop();
    }

    // Compares with the frame the cache holds under that name, so the frame itself has to match
    // and not just its picture.
    bool shows(const Actor* actor, const std::string& frame) const {
        return actor->getBodySprite()->getSpriteFrame() ==
               engine::SpriteFrameCache::instance().getSpriteFrameByName(frame);
    }
    bool finished(int index) const { return journal.count("done " + std::to_string(index)) > 0; }

    Actor* hero = nullptr;
};

} // namespace

TEST_F(ActorActionsTest, StepTurnsTowardItsVerticalDirection) {
    struct Case {
        const char* what;
        engine::ScreenPoint delta;
        eDirection facing;
    };
    const std::vector<Case> cases = {
        {"up and right", {82.0f, 31.0f}, eDirection::right_back},
        {"straight down", {0.0f, -62.0f}, eDirection::front},
        {"sideways keeps the facing", {82.0f, 0.0f}, eDirection::front},
        {"less than a point up keeps it", {-40.0f, 0.6f}, eDirection::front},
        {"on the spot keeps it", {0.0f, 0.0f}, eDirection::front},
        {"down and left", {-82.0f, -31.0f}, eDirection::left_front},
    };
    for (const Case& c : cases) {
        // Each case starts from front, so "keeps the facing" always means front, whatever the case
        // before it left.
        hero->setDirection(eDirection::front);
        hero->MoveBy(c.delta);
        EXPECT_EQ(hero->GetDirection(), c.facing) << c.what;
        // Removes the last case's "done 0", which would otherwise end the wait below at once.
        journal.entries.clear();
        ASSERT_TRUE(stepUntil([this]() { return finished(0); })) << c.what;
    }
}

// Frames last 0.05 s, so four of them are half of the 0.4 s step and the hero is half of 82 points
// along. The landing is compared exactly, since an error there would add up from step to step.
TEST_F(ActorActionsTest, StepWalksOverTheActionTimeThenStands) {
    const engine::ScreenPoint start = hero->getPosition();
    hero->MoveBy(engine::ScreenPoint(82.0f, 31.0f));
    stepFrames(1);
    EXPECT_TRUE(shows(hero, "Player_right_back_walk_1.png"));
    stepFrames(3); // 0.2 of 0.4 s
    EXPECT_NEAR(hero->getPosition().x, start.x + 41.0f, 0.5f);
    EXPECT_FALSE(finished(0));
    ASSERT_TRUE(stepUntil([this]() { return finished(0); }));
    EXPECT_EQ(hero->getPosition(), start + engine::ScreenPoint(82.0f, 31.0f));
    EXPECT_EQ(hero->GetCurrentIndex(), Vec2i(4, 10)) << "the component moves the logical cell, not the step";
    stepFrames(1);
    EXPECT_TRUE(shows(hero, "Player_right_back_wait_1.png"));
}

TEST_F(ActorActionsTest, WithNoActionTimeStepsAndLungesEndAtOnceButWaitTakesATenth) {
    hero->SetActionTime(0.0f);
    hero->MoveBy(engine::ScreenPoint(0.0f, 62.0f));
    stepFrames(1, 0.01);
    EXPECT_TRUE(finished(0));
    journal.entries.clear();
    hero->AttackTo(eDirection::back);
    stepFrames(1, 0.01);
    EXPECT_TRUE(finished(0));
    journal.entries.clear();
    hero->Wait();
    // Nine frames make 0.09 s and two more make 0.11 s, which leaves a frame of room on either
    // side of the tenth of a second.
    stepFrames(9, 0.01);
    EXPECT_FALSE(finished(0));
    stepFrames(2, 0.01);
    EXPECT_TRUE(finished(0));
}

TEST_F(ActorActionsTest, FacingMustBeOneOfTheSix) {
    hero->setDirection(eDirection::left_back);
    stepFrames(1);
    EXPECT_TRUE(shows(hero, "Player_left_back_wait_1.png"));
    // `none` is refused: the facing set before stays, and one assertion is logged.
    hero->setDirection(eDirection::none);
    EXPECT_EQ(hero->GetDirection(), eDirection::left_back);
    EXPECT_EQ(log->count("[ASSERT] setDirection"), 1);
}

TEST_F(ActorActionsTest, AttackPlaysTheAttackAnimationOfTheFacing) {
    hero->setDirection(eDirection::right_front);
    hero->AttackTo(eDirection::right_front);
    stepFrames(1);
    EXPECT_TRUE(shows(hero, "Player_right_front_attack_1.png"));
}

// However broken the action list, the actor is made, stands, and its actions still end.
TEST_F(ActorActionsTest, BrokenActionListsLeaveTheActorStanding) {
    struct Case {
        const char* character;
        // Parts of log lines that must appear at least once while the actor is made or acts.
        std::vector<std::string> logged;
    };
    const std::vector<Case> cases = {
        {"Garbled", {"[ERROR][FILE IO] Json Parse Error. Error Code"}},
        {"Lost", {"[ERROR][FILE IO] Json File Not Found."}},
        {"Listless", {"NotAnObject.json: the document is not an object"}},
        {"Lame", {"\"Lame\" has no animation for \"walk\""}},
        {"Mistyped",
         {"WrongTypes.json: no \"AnimationFile\"", "\"Actions\" entry 0 has no \"name\"",
          "\"Actions\" entry 1 has no \"name\"", "action \"wait\" has no \"left_back\" animation",
          "action \"walk\" has no \"front\" animation"}},
    };
    for (const Case& c : cases) {
        Actor* actor = place(c.character, {0, 0});
        ASSERT_NE(actor, nullptr) << c.character;
        // Two rounds of a step and a lunge make the four "done" entries awaited below; turning
        // adds none. The second round also asks for the walk again, which shows whether a missing
        // animation is reported twice.
        for (int step = 0; step < 2; ++step) {
            actor->MoveBy(engine::ScreenPoint(0.0f, 62.0f));
            actor->AttackTo(eDirection::back);
            actor->setDirection(eDirection::left_back);
        }
        const std::string done = "done " + std::to_string(actor->getIndex());
        EXPECT_TRUE(stepUntil([this, &done]() { return journal.count(done) == 4; })) << c.character;
        for (const std::string& line : c.logged) {
            EXPECT_GE(log->count(line), 1) << c.character << ": " << line;
        }
    }
    EXPECT_EQ(log->count("\"Lame\" has no animation for \"walk\""), 1)
        << "reported once per actor and action";
}

TEST_F(ActorActionsTest, DuplicateActionNamesKeepTheFirst) {
    Actor* lame = place("Lame", {0, 0});
    stepFrames(1);
    // Had the second "wait" replaced the first, a walk frame would be showing here.
    EXPECT_TRUE(shows(lame, "Player_front_wait_1.png")) << "the second \"wait\" names the walk";
}
