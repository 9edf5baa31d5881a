#include "Game/Save/RunSaveKeeper.h"

#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Game/GameFunctions.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"

namespace {

const char* const kWriteTimer = "writeRunSave";

} // namespace

RunSaveKeeper* RunSaveKeeper::create(GameManager* manager) {
    return engine::makeObject<RunSaveKeeper>(manager);
}

bool RunSaveKeeper::init(GameManager* manager) {
    if (!engine::Node::init() || !manager) {
        return false;
    }
    setName(kName);
    m_manager = manager;
    m_subscriptions += manager->TurnSettledEvent.Subscribe([this]() { onTurnSettled(); });
    m_subscriptions += manager->FloorChangedEvent.Subscribe([this](int) { onFloorChanged(); });
    m_subscriptions += manager->ActorParameterChangedEvent.Subscribe(
        [this](int index, const std::string& name, float, float) { onParameterChanged(index, name); });
    return true;
}

RunSaveKeeper* RunSaveKeeper::Running() {
    return Cast<RunSaveKeeper>(GetNode(kName));
}

void RunSaveKeeper::capture() {
    m_capture = RunSave::Capture(*m_manager);
    m_unwritten = true;
}

void RunSaveKeeper::onTurnSettled() {
    capture();
    const double since = engine::Runtime::instance().now() - m_lastWrite;
    if (since >= kWriteInterval) {
        write();
    } else if (!isScheduled(kWriteTimer)) {
        scheduleOnce([this]() { write(); }, static_cast<float>(kWriteInterval - since), kWriteTimer);
    }
}

// The floor change is written at once: the new floor has just been built from the generators.
void RunSaveKeeper::onFloorChanged() {
    capture();
    write();
}

// The blow that kills the player ends the run at once, before the turn end shows it: a program
// killed in between must not bring back the turn before the death.
void RunSaveKeeper::onParameterChanged(int index, const std::string& name) {
    const Actor* player = IsPlayerIndex(index) && name == "HP" ? m_manager->GetActor(index) : nullptr;
    if (player && player->IsDead()) {
        EndRun();
    }
}

void RunSaveKeeper::write() {
    if (!m_unwritten || m_ended) {
        return;
    }
    unschedule(kWriteTimer);
    m_unwritten = false;
    m_lastWrite = engine::Runtime::instance().now();
    RunSave::Write(m_capture);
    reportFailure();
}

// The file work is done in the background: what is said here is the outcome of the latest work
// finished, usually the write before this one.
void RunSaveKeeper::reportFailure() {
    const std::string failure = RunSave::WriteFailure();
    if (failure.empty()) {
        m_failure.clear();
    } else if (failure != m_failure) {
        // A full disk fails every second: it is said once, until the writing works again.
        engine::log("RunSave: the save file could not be updated: %s", failure.c_str());
        m_failure = failure;
    }
}

void RunSaveKeeper::Flush() {
    write();
    RunSave::WaitUntilWritten();
    reportFailure();
}

void RunSaveKeeper::EndRun() {
    m_ended = true;
    m_subscriptions.Clear();
    unschedule(kWriteTimer);
    RunSave::Delete();
}

void RunSaveKeeper::onExit() {
    Flush();
    engine::Node::onExit();
}
