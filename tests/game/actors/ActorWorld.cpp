/*
 * Builds and tears down a small running game for the actor tests and lets them script what actors
 * decide. SetUp prepares the global engine state and a scene, restartManager adds a GameManager,
 * and place() adds actors to both. When an actor is asked for its action, ScriptedControl takes
 * the next decision and carries it out in ExecAction. Executions, action ends and turn ends go
 * into one shared journal with their frame numbers. TearDown undoes the global state in an order
 * that keeps callbacks from reaching dead objects.
 */
#include "game/actors/ActorWorld.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Assets/ShaderProgram.h"
#include "Engine/Assets/SpriteFrame.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Input/TouchListener.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Game/GameInstance.h"
#include "Game/TObjectFactory.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace actortest {

namespace {

const std::string kFixture = std::string(GLOOMHOLD_FIXTURES) + "/game/actors";

// These words become part of journal entries, which are looked up by exact text, so changing one
// breaks those lookups. Wait leaves the switch to share the last return, which also covers a value
// outside the enum.
const char* kindName(ScriptedControl::Kind kind) {
    switch (kind) {
    case ScriptedControl::Kind::Move:
        return "move";
    case ScriptedControl::Kind::Attack:
        return "attack";
    case ScriptedControl::Kind::FinishAtOnce:
        return "instant";
    case ScriptedControl::Kind::Wait:
        break;
    }
    return "wait";
}

} // namespace

// --- Journal ---

void Journal::add(const std::string& entry) {
    // Both vectors grow together: the entry and its frame share an index, and frameOf relies on
    // that.
    entries.push_back(entry);
    frames.push_back(engine::Runtime::instance().getFrameCount());
}

long long Journal::frameOf(const std::string& entry) const {
    // Frame numbers are unsigned, so the result is converted to a signed type that can also hold
    // -1.
    const auto found = std::find(entries.begin(), entries.end(), entry);
    return found == entries.end()
               ? -1
               : static_cast<long long>(frames[static_cast<size_t>(found - entries.begin())]);
}

int Journal::count(const std::string& entry) const {
    return static_cast<int>(std::count(entries.begin(), entries.end(), entry));
}

// --- ScriptedControl ---

const std::string ScriptedControl::COMPONENT_NAME = TObjectFactory<ActorComponent*>::getInstance()->Register(
    "test_control", []() -> ActorComponent* { return ScriptedControl::create(); });

// The registration above runs during static initialisation, before a test can ask the factory for
// this component by name.
ScriptedControl* ScriptedControl::create() {
    return engine::makeObject<ScriptedControl>();
}

bool ScriptedControl::RequestAction() {
    ++requests;
    // A decision from the script is used up, while `fallback` is copied and can be taken again and
    // again.
    if (script.empty()) {
        m_current = fallback;
    } else {
        m_current = script.front();
        script.pop_front();
    }
    // False means that the decision is still open. Until answer() replaces it, m_current holds the
    // one just taken.
    return m_current.answerNow;
}

void ScriptedControl::answer(const Decision& decision) {
    // Stored before the event is raised, because whoever handles the event may ask for the action
    // type or run the action at once.
    m_current = decision;
    if (Actor* actor = getParentActor()) {
        actor->RequestActionResponseEvent(actor->getIndex());
    }
}

void ScriptedControl::ExecAction() {
    Actor* actor = getParentActor();
    ++executions;
    // place() sets the journal; a component it did not reach runs without recording.
    if (journal) {
        journal->add("exec " + std::to_string(actor->getIndex()) + " " + kindName(m_current.kind));
    }
    switch (m_current.kind) {
    case Kind::Move:
        actor->MoveBy(m_current.delta);
        break;
    case Kind::Attack:
        actor->AttackTo(m_current.direction);
        break;
    // Reports the end from inside this call, so the action is over without a frame having passed.
    case Kind::FinishAtOnce:
        actor->onActionFinished();
        break;
    case Kind::Wait:
        actor->Wait();
        break;
    }
}

// The type stays Concurrent, the default of Decision; among these helpers only attackToward sets
// Exclusive.
ScriptedControl::Decision moveBy(float dx, float dy, bool answerNow) {
    ScriptedControl::Decision decision;
    decision.kind = ScriptedControl::Kind::Move;
    decision.delta = engine::ScreenPoint(dx, dy);
    decision.answerNow = answerNow;
    return decision;
}

ScriptedControl::Decision attackToward(eDirection direction, bool answerNow) {
    ScriptedControl::Decision decision;
    decision.kind = ScriptedControl::Kind::Attack;
    decision.type = eActorActionType::Exclusive;
    decision.direction = direction;
    decision.answerNow = answerNow;
    return decision;
}

ScriptedControl::Decision waitTurn(bool answerNow) {
    ScriptedControl::Decision decision;
    decision.answerNow = answerNow;
    return decision;
}

ScriptedControl::Decision finishAtOnce() {
    ScriptedControl::Decision decision;
    decision.kind = ScriptedControl::Kind::FinishAtOnce;
    return decision;
}

ScriptedControl::Decision waitForInput() {
    return waitTurn(false);
}

// --- ActorWorld ---

void ActorWorld::SetUp() {
    // Capture starts before the rest of the set-up and ends last in TearDown, so messages from
    // both phases are caught.
    log = std::make_unique<LogCapture>();
    engine::Runtime::instance().reset();
    // Saved before the paths are replaced, so that TearDown can put them back.
    m_savedPaths = engine::Assets::instance().getSearchPaths();
    // The fixture's tables and lists first; the shipped sheets, animations and shaders behind them.
    engine::Assets::instance().setSearchPaths({kFixture, GLOOMHOLD_RESOURCES});
    GameInstance::DestroyInstance();

    std::string pattern = (std::filesystem::temp_directory_path() / "gloomhold-actors-XXXXXX").string();
    // mkdtemp fills in the X's within the string itself, which is why it is not const. On failure
    // the folder name is empty and the assertion ends SetUp before the store is pointed at it.
    m_settingsFolder = mkdtemp(pattern.data()) ? pattern : std::string();
    ASSERT_FALSE(m_settingsFolder.empty());
    engine::KeyValueStore::instance().setStorageFolder(m_settingsFolder);

    auto audio = std::make_unique<engine::NullAudio>();
    // Ownership moves to the engine in the next statement, so the plain pointer behind audio() has
    // to be taken first.
    m_audio = audio.get();
    engine::setAudio(std::move(audio));

    // Sheets the in-game scene loads before any actor appears.
    for (const char* sheet : {"InGameScene", "StatusEffect"}) {
        const std::string base = std::string("Texture/SpriteSheet/") + sheet;
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(base + ".plist", base + ".png");
    }
    scene = engine::Scene::create();
    engine::Runtime::instance().runWithScene(scene);
    restartManager();
}

void ActorWorld::restartManager() {
    if (manager) {
        // Removal alone can leave the old manager alive in the release pool. Draining destroys it,
        // and the animations it cached go with it, before the new manager loads its own.
        manager->removeFromParent();
        engine::ReleasePool::instance().drain();
    }
    manager = GameManager::create();
    scene->addChild(manager, 0, "GameManager");
    // Neither turnsEnded nor the journal is reset here, so both run on across managers.
    subscriptions += manager->TurnEndedEvent.Subscribe([this](int turn) {
        ++turnsEnded;
        journal.add("turn " + std::to_string(turn));
    });
    // The effects the in-game scene loads: hits and status icons.
    manager->LoadFrameAnimationList("FrameAnimations/InGameEffect.json");
}

void ActorWorld::listenBelow() {
    engine::Node* below = engine::Node::create();
    scene->addChild(below, 1);
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->onTouchBegan = [this](engine::Touch*, engine::TouchEvent*) {
        ++heardBelow;
        return true;
    };
    below->addTouchListener(listener);
}

void ActorWorld::TearDown() {
    // The callbacks write to this fixture, so they are ended before the scene and its actors go.
    subscriptions.Clear();
    engine::Runtime::instance().reset();
    manager = nullptr;
    GameInstance::DestroyInstance();
    engine::ShaderCache::instance().remove("Custom");
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::ReleasePool::instance().drain();
    // This replaces the object that m_audio points to, so audio() must not be used from here on.
    engine::setAudio(std::make_unique<engine::NullAudio>());
    engine::KeyValueStore::instance().setStorageFolder("");
    std::error_code ignored;
    // The overload with an error code does not throw, so a failed clean-up does not fail the test.
    std::filesystem::remove_all(m_settingsFolder, ignored);
    engine::Assets::instance().setSearchPaths(m_savedPaths);
    log.reset();
}

Actor* ActorWorld::place(const std::string& id, const Vec2i& cell) {
    Actor* actor = manager->AddActor(id);
    if (!actor) {
        return nullptr;
    }
    scene->addChild(actor);
    actor->setPosition(positionOf(cell));
    // A zero offset takes the logical cell from the position just set, so this has to follow
    // setPosition.
    actor->UpdateCurrentIndex(engine::ScreenPoint());
    actor->SetActionTime(manager->GetActionSecond());
    actor->cureActionEnergy();
    // Captured by value, so the callback does not need the actor.
    const int index = actor->getIndex();
    subscriptions += actor->ActionFinishedEvent.Subscribe(
        [this, index]() { journal.add("done " + std::to_string(index)); });
    if (ScriptedControl* scripted = control(actor)) {
        scripted->journal = &journal;
    }
    return actor;
}

void ActorWorld::holdTurnLoop() {
    Actor* holder = place("Grunt", {17, 70});
    // Set before the action starts, so that IsActionFinished is false from the beginning. The
    // holder uses up an actor index: place the player first, because index 0 is the player.
    control(holder)->holdsAction = true;
    holder->execAction();
}

ScriptedControl* ActorWorld::control(Actor* actor) const {
    const std::vector<ActorComponent*> controls =
        actor->getComponents(ActorComponent::eComponentType::ActionControl);
    // Null covers two cases: no action control at all, or one that is not scripted.
    return controls.empty() ? nullptr : dynamic_cast<ScriptedControl*>(controls.front());
}

void ActorWorld::stepFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i) {
        engine::Runtime::instance().step(dt);
    }
}

bool ActorWorld::stepUntil(const std::function<bool()>& done, int frames, double dt) {
    // The predicate is tested before each step, so one that already holds costs no frame. It is
    // called once more for the result and should therefore have no side effects.
    for (int i = 0; i < frames && !done(); ++i) {
        engine::Runtime::instance().step(dt);
    }
    return done();
}

engine::ScreenPoint ActorWorld::positionOf(const Vec2i& cell) const {
    engine::ScreenPoint position;
    CalcIndexToPosition(position, cell);
    return position;
}

} // namespace actortest
