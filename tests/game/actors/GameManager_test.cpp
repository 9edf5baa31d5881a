/*
 * Checks the game manager's work around the turn loop: listing actors, reading settings, keeping
 * the message log, handling sounds and changing floors. The fixture is the shared ActorWorld
 * itself, so a test starts with a manager already in a scene. Settings are read during
 * construction, so those tests write the store first and then call restartManager() to get a
 * manager that has seen the new values.
 */
#include "Game/Object/GameManager.h"

#include "Engine/Assets/Animation.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Game/GameFunctions.h"
#include "Game/Object/Actor.h"
#include "Game/Object/Map.h"
#include "game/actors/ActorWorld.h"

using actortest::ActorWorld;

namespace {

using GameManagerTest = ActorWorld;

// Each path is expected to be preloaded once and unloaded once, so a new sound effect belongs in
// this list as well.
const std::vector<std::string> kSoundEffects = {
    "Sound/SE/InGame/CommonDamage.mp3", "Sound/SE/InGame/Cure.mp3",        "Sound/SE/InGame/EnemyAttack.mp3",
    "Sound/SE/InGame/PlayerAttack.mp3", "Sound/SE/InGame/PressCancel.mp3", "Sound/SE/InGame/PressOK.mp3",
    "Sound/SE/InGame/ThrowDarts.mp3",   "Sound/SE/InGame/ThrowItem.mp3",
};

} // namespace

TEST_F(GameManagerTest, IsFoundByNameAndOwnsTheFloor) {
    EXPECT_EQ(GetGameManager(), manager);
    ASSERT_NE(manager->GetMapInstance(), nullptr);
    EXPECT_EQ(manager->GetMapInstance()->getParent(), manager);
    EXPECT_EQ(manager->GetCurrentFloor(), 1);
    EXPECT_EQ(manager->GetTurnNumber(), 1);
    // Both samples fit 10000 minus ten times the argument: 75 gives 10000 - 750 = 9250, so a
    // larger argument gives a lower order.
    EXPECT_EQ(Map::CalcZOrder(0), 10000);
    EXPECT_EQ(Map::CalcZOrder(75), 9250);
}

TEST_F(GameManagerTest, ActorsAreListedByIndex) {
    Actor* hero = place("Hero", {2, 2});
    Actor* grunt = place("Grunt", {3, 3});
    // Added without a cell, this actor still takes the next index and counts in the full list.
    EXPECT_EQ(manager->AddActor("Grunt")->getIndex(), 2);
    EXPECT_EQ(hero->getIndex(), 0);
    EXPECT_EQ(manager->GetActor(1), grunt);
    std::vector<Actor*> all;
    manager->GetAllActor(all);
    EXPECT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1], grunt);
    EXPECT_EQ(manager->GetActor(Vec2i(3, 3)), grunt);
    // An empty cell is an ordinary answer and logs nothing, unlike an invalid index.
    EXPECT_EQ(manager->GetActor(Vec2i(9, 9)), nullptr);
    EXPECT_EQ(log->count("[ASSERT] GetActor"), 0);
}

TEST_F(GameManagerTest, InvalidActorIndexIsReportedAndGivesNull) {
    place("Hero", {0, 0});
    // With one actor only index 0 is valid: the values try below the range, one past its end and
    // far beyond it. Each lookup logs one assertion, which makes three.
    for (int index : {-1, 1, 1000}) {
        EXPECT_EQ(manager->GetActor(index), nullptr) << index;
    }
    EXPECT_EQ(log->count("[ASSERT] GetActor"), 3);
}

TEST_F(GameManagerTest, ClearingEnemiesLeavesThePlayer) {
    Actor* hero = place("Hero", {0, 0});
    Actor* grunt = place("Grunt", {1, 1});
    // The shadow is a separate child of the scene, not of the actor, so clearing the enemies has
    // to detach it as well.
    scene->addChild(grunt->GetShadowSprite());
    engine::Ref<Actor> keep(grunt);
    manager->ClearEnemyActor();
    std::vector<Actor*> all;
    manager->GetAllActor(all);
    EXPECT_EQ(all, std::vector<Actor*>{hero});
    EXPECT_EQ(grunt->getParent(), nullptr);
    EXPECT_EQ(grunt->GetShadowSprite()->getParent(), nullptr);
    // Numbering goes on right after the player, so the freed index 1 is used again.
    EXPECT_EQ(manager->AddActor("Grunt")->getIndex(), 1);
}

TEST_F(GameManagerTest, SettingsAreReadWhenTheManagerIsMade) {
    EXPECT_FLOAT_EQ(manager->GetActionSecond(), 0.4f);
    EXPECT_EQ(manager->GetMiniMapOpacity(), 127);
    engine::KeyValueStore::instance().setFloat("ActionTime", 0.16f);
    engine::KeyValueStore::instance().setInteger("MiniMapOpacity", 40);
    EXPECT_FLOAT_EQ(manager->GetActionSecond(), 0.4f) << "read once, at construction";
    // The stored values take effect only through a new manager.
    restartManager();
    EXPECT_FLOAT_EQ(manager->GetActionSecond(), 0.16f);
    EXPECT_EQ(manager->GetMiniMapOpacity(), 40);
    manager->SetActionSecond(0.7f);
    manager->SetMiniMapOpacity(200);
    EXPECT_FLOAT_EQ(manager->GetActionSecond(), 0.7f);
    EXPECT_EQ(manager->GetMiniMapOpacity(), 200);
}

TEST_F(GameManagerTest, DamagedSettingsFallBackToSensibleValues) {
    struct Case {
        float actionTime;
        int opacity;
        float expectedTime;
        int expectedOpacity;
    };
    // A negative duration falls back to the default 0.4, while 0 is accepted as it is. Opacity is
    // clamped to the nearer end instead: 300 becomes 255 and -5 becomes 0. That makes three log
    // lines in all, none of them for the duration 0.
    for (const Case& c : {Case{-1.0f, 300, 0.4f, 255}, Case{0.0f, -5, 0.0f, 0}}) {
        engine::KeyValueStore::instance().setFloat("ActionTime", c.actionTime);
        engine::KeyValueStore::instance().setInteger("MiniMapOpacity", c.opacity);
        restartManager();
        EXPECT_FLOAT_EQ(manager->GetActionSecond(), c.expectedTime) << c.actionTime;
        EXPECT_EQ(manager->GetMiniMapOpacity(), c.expectedOpacity) << c.opacity;
    }
    EXPECT_EQ(log->count("stored ActionTime -1 is no duration"), 1);
    EXPECT_EQ(log->count("stored MiniMapOpacity 300 is outside 0 to 255"), 1);
    EXPECT_EQ(log->count("stored MiniMapOpacity -5 is outside 0 to 255"), 1);
    manager->SetActionSecond(-0.5f);
    // The setter clamps a negative duration to 0; it does not return to the default as the stored
    // setting does.
    EXPECT_FLOAT_EQ(manager->GetActionSecond(), 0.0f);
}

TEST_F(GameManagerTest, MessageLogKeepsTheNewestFirst) {
    std::vector<std::string> announced;
    const TSubscription announcedSubscription = manager->MessageLogAddedEvent.Subscribe(
        [&announced](std::string line) { announced.push_back(line); });
    manager->LogMessage("2", {{"<ItemName>", "A"}});
    manager->LogMessage("3", {{"<ItemName>", "B"}});
    // A message ID without a text is neither announced nor kept.
    manager->LogMessage("Unknown", {{"<ItemName>", "X"}});
    // No value is given for <Target>, so that placeholder stays in the line as written.
    manager->LogMessage("1", {{"<Self>", "C"}, {"<Damage>", 4}});
    EXPECT_EQ(announced, (std::vector<std::string>{"A picked up", "B put down", "C hits <Target> for 4"}));
    // The old content shows that the call replaces the list and does not append to it.
    std::vector<std::string> lines = {"stale"};
    manager->GetMessageLogs(lines, 2);
    EXPECT_EQ(lines, (std::vector<std::string>{"C hits <Target> for 4", "B put down"}));
    manager->NextFloor();
    manager->GetMessageLogs(lines, 10);
    EXPECT_EQ(lines.size(), 3u) << "the history lasts the whole run";
    // A negative limit counts as none and empties the list.
    manager->GetMessageLogs(lines, -1);
    EXPECT_TRUE(lines.empty());
}

TEST_F(GameManagerTest, SoundEffectsArePreloadedPlayedAndUnloaded) {
    for (const std::string& file : kSoundEffects) {
        EXPECT_EQ(audio().count("preloadEffect", file), 1) << file;
    }
    manager->PlaySE(eSEType::ThrowDarts);
    ASSERT_EQ(audio().count("playEffect"), 1);
    const engine::NullAudio::Call& played = audio().calls().back();
    EXPECT_EQ(played.path, "Sound/SE/InGame/ThrowDarts.mp3");
    EXPECT_FALSE(played.loop);
    EXPECT_EQ(played.value, 1.0f);
    // Unloading comes with the manager's destruction, so the release pool is drained before the
    // counts are read. The pointer is cleared because nothing valid is left behind it.
    manager->removeFromParent();
    manager = nullptr;
    engine::ReleasePool::instance().drain();
    for (const std::string& file : kSoundEffects) {
        EXPECT_EQ(audio().count("unloadEffect", file), 1) << file;
    }
}

// The floor changes in the middle of turn 2, after the hero has spent its action. NextFloor() has
// to set the turn number back to 1 and also give the hero its energy again, or it could not act on
// arrival.
TEST_F(GameManagerTest, NextFloorStartsTheTurnCountAgain) {
    Actor* hero = place("Hero", {0, 0});
    control(hero)->fallback = actortest::waitForInput();
    std::vector<int> floors;
    const TSubscription floorsSubscription =
        manager->FloorChangedEvent.Subscribe([&floors](int floor) { floors.push_back(floor); });
    control(hero)->answer(actortest::waitTurn());
    ASSERT_TRUE(stepUntil([this]() { return turnsEnded == 1; }));
    EXPECT_EQ(manager->GetTurnNumber(), 2);
    control(hero)->answer(actortest::waitTurn());
    EXPECT_FALSE(hero->IsPossibleAction());
    manager->NextFloor();
    EXPECT_EQ(floors, std::vector<int>{2});
    EXPECT_EQ(manager->GetCurrentFloor(), 2);
    EXPECT_EQ(manager->GetTurnNumber(), 1);
    EXPECT_TRUE(hero->IsPossibleAction()) << "the player can act at once on the new floor";
}
