#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

// What the program was asked to do on its command line.
struct DesktopOptions {
    int windowWidth = 540; // a 9:16 phone
    int windowHeight = 960;
    bool windowSizeGiven = false; // --window, which wins over the size remembered from the last run
    bool fullscreen = false;
    std::string resourcesDir; // empty: share/gloomhold beside the program's folder
    std::string screenshotFile;
    int frames = 0; // 0: run until the window is closed
    bool headless = false;
    bool help = false;
    bool version = false;
    // Seeds every random generator of the game, so that a run can be played again.
    bool seeded = false;
    uint32_t seed = 0;
    std::string inputFile; // a script of pointer events to play; empty: none
    // The game plays itself through its screens; it stops after `floors` floors or `seconds` of real
    // time (0: never).
    bool autoplay = false;
    int floors = 0;
    int seconds = 0;
    std::string recordFile; // every pointer event of the run is written here; empty: none
    std::string replayFile; // a recording to play again; empty: none
};

struct CommandLine {
    DesktopOptions options;
    std::string error; // empty when the arguments made sense

    bool ok() const { return error.empty(); }
};

// `arguments` without the program name. A bad argument gives a message that names it and says what
// would have been right.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The text of --help.
std::string usage();

} // namespace desktop
