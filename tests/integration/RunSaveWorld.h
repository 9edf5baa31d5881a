#pragma once

#include "integration/RunWorld.h"

#include <rapidjson/document.h>

#include <string>

namespace runtest {

// A run as RunWorld plays it, with what the tests of its save need: the file as it lies in the data
// folder, the run's state as the save would hold it now, a way to close the program and start it
// again (the title then continues the run), and the steps a test plays by.
class RunSaveWorld : public RunWorld {
protected:
    // The save file's text; empty when there is none.
    std::string savedText() const;
    void writeSave(const std::string& text) const;
    // The running run's state, in the save's own form.
    std::string liveState() const;
    static rapidjson::Document parse(const std::string& text);

    // The program ends as a kill would end it: nothing more is written. Then it starts again, and
    // the splash and the title are tapped through.
    void killAndRestart();
    // The program is closed as a player closes it (the scene ends, what is unwritten is written).
    void quitAndRestart();
    // The program is closed, its save deleted, and a new run begins from the fixture's seed.
    void startAfresh();
    // The program starts again and stops at the title.
    void restartToTitle();

    // One step of a fixed walk: the first of the six neighbours, in an order turned by `step`,
    // that is no wall and no stairs (an enemy there is attacked). False when the run has ended.
    bool playStep(int step);

    // Every item identifier becomes its order of first appearance ("#1", "#2"...), so that two runs
    // that made the same items at the same moments compare equal although identifiers are unique.
    static void normaliseIdentifiers(rapidjson::Document& document);

private:
    void relaunchRuntime();
};

} // namespace runtest
