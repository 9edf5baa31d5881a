#pragma once

#include "Engine/Scene/Node.h"
#include "Game/Save/RunSave.h"
#include "Game/TDelegate.h"

#include <string>

class GameManager;

// Keeps the save of the run in the in-game scene up to date: the run is captured in memory at every
// turn end (cheap) and written at most once a second, at once on a floor change, and whatever is
// not written yet when the game goes to the background or the scene ends (the program quitting).
// A kill of the process at any moment therefore loses at most the last second of play.
class RunSaveKeeper : public engine::Node {
public:
    static constexpr const char* kName = "RunSaveKeeper";
    static constexpr double kWriteInterval = 1.0; // seconds between writes, at least

    static RunSaveKeeper* create(GameManager* manager);
    bool init(GameManager* manager);
    void onExit() override;

    // The run has ended: the save is deleted and nothing more is written.
    void EndRun();
    // Writes what is captured and not yet written, and returns once the file is written (or
    // deleted, when the run has ended).
    void Flush();
    // The keeper of the running in-game scene, or null.
    static RunSaveKeeper* Running();

    bool hasUnwritten() const { return m_unwritten; }

protected:
    ~RunSaveKeeper() override = default;

private:
    void capture();
    void onTurnSettled();
    void onFloorChanged();
    void onParameterChanged(int index, const std::string& name);
    void write();
    void reportFailure();

    GameManager* m_manager = nullptr; // a sibling in the scene; outlives the keeper's subscriptions
    RunSave::tCapture m_capture;
    bool m_unwritten = false;
    bool m_ended = false;
    double m_lastWrite = -kWriteInterval;
    std::string m_failure;          // the file work's failure last said
    TSubscriptions m_subscriptions; // the game manager's turn ends, floor changes and numbers
};
