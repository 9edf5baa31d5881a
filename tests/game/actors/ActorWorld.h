#pragma once

#include "Engine/Audio/NullAudio.h"
#include "Engine/Core/Types.h"
#include "Engine/Scene/Scene.h"
#include "Game/Component/Actor/ActorComponent.h"
#include "Game/GridFunctions.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"
#include "game/LogCapture.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace actortest {

// What happened in which frame, in order: "exec 2 move", "done 2", "turn 1".
struct Journal {
    std::vector<std::string> entries;
    std::vector<uint64_t> frames;

    void add(const std::string& entry);
    // The frame of the first entry that reads exactly so; -1 when there is none.
    long long frameOf(const std::string& entry) const;
    int count(const std::string& entry) const;
};

// A behaviour component that follows a script written by the test. Registered as "test_control",
// the component named by every character of the fixture tables.
class ScriptedControl : public ActorComponent {
public:
    enum class Kind { Wait, Move, Attack, FinishAtOnce };
    struct Decision {
        Kind kind = Kind::Wait;
        eActorActionType type = eActorActionType::Concurrent;
        engine::ScreenPoint delta;                // Move
        eDirection direction = eDirection::front; // Attack
        bool answerNow = true;                    // false: the test answers later, as a touch would
    };

    static ScriptedControl* create();
    static const std::string COMPONENT_NAME;

    eComponentType GetComponentType() const override { return eComponentType::ActionControl; }
    bool RequestAction() override;
    void ExecAction() override;
    eActorActionType GetActionType() const override { return m_current.type; }
    bool IsActionFinished() override { return !holdsAction; }

    // The decisions to take, one per request; when they run out, `fallback` is taken every time.
    std::deque<Decision> script;
    Decision fallback;
    Journal* journal = nullptr;
    bool holdsAction = false; // the actor's actions never end
    int requests = 0;
    int executions = 0;

    // The decision the test makes for the player after a request it did not answer.
    void answer(const Decision& decision);

private:
    Decision m_current;
};

ScriptedControl::Decision moveBy(float dx, float dy, bool answerNow = true);
ScriptedControl::Decision attackToward(eDirection direction, bool answerNow = true);
ScriptedControl::Decision waitTurn(bool answerNow = true);
ScriptedControl::Decision finishAtOnce();
ScriptedControl::Decision waitForInput();

// A running in-game scene with a game manager named "GameManager" on the fixture tables, silent
// audio that records every call, settings in a throw-away folder and the log captured.
class ActorWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Lists a new actor, puts it on the cell with the energy of one turn and the manager's action
    // time, and writes its actions into the journal.
    Actor* place(const std::string& id, const Vec2i& cell);
    // The turn loop takes over whenever the last running action ends. Tests of single actions keep
    // it out with an actor far away whose action never ends.
    void holdTurnLoop();
    ScriptedControl* control(Actor* actor) const;
    engine::NullAudio& audio() const { return *m_audio; }
    void stepFrames(int frames, double dt = kFrame);
    // Steps until the predicate holds; false when it still does not after `frames` frames.
    bool stepUntil(const std::function<bool()>& done, int frames = 600, double dt = kFrame);
    engine::ScreenPoint positionOf(const Vec2i& cell) const;
    // Recreates the manager (as a new in-game scene would), reading the settings again.
    void restartManager();
    // A listener under the interface that claims every touch reaching it, as the floor's would;
    // heardBelow counts them.
    void listenBelow();
    int heardBelow = 0;

    static constexpr double kFrame = 1.0 / 20.0;

    std::unique_ptr<LogCapture> log;
    engine::Scene* scene = nullptr;
    GameManager* manager = nullptr;
    Journal journal;
    int turnsEnded = 0;
    // The fixture's own listening to the world's events, ended before the world is torn down.
    TSubscriptions subscriptions;

private:
    std::vector<std::string> m_savedPaths;
    std::string m_settingsFolder;
    engine::NullAudio* m_audio = nullptr;
};

} // namespace actortest
