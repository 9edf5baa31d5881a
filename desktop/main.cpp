// The desktop program: reads the command line, points the assets at the game's files, makes the
// game's application object and runs the window (or the headless loop) until it is closed.
#include "CommandLine.h"
#include "DesktopLoop.h"
#include "InputScript.h"
#include "ProgramFolder.h"
#include "Recording.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Log.h"
#include "Game/RandomSeed.h"
#include "Game/Scene/GameApplication.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <vector>

// Returns 2 when the flags, the input script, the recording or a named resources folder can't be
// used, 0 after the help or the version, and otherwise the status of the loop. These checks all
// come before the game's application object is made.
int main(int argc, char** argv) {
    const desktop::CommandLine line =
        desktop::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!line.ok()) {
        std::fprintf(stderr, "gloomhold: %s\nTry \"gloomhold --help\" for the list of flags.\n",
                     line.error.c_str());
        return 2;
    }
    const desktop::DesktopOptions& options = line.options;
    if (options.help) {
        std::fputs(desktop::usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("gloomhold %s\n", GLOOMHOLD_VERSION);
        return 0;
    }
    // Stays empty without --input and is handed to the loop all the same, as is the replay below.
    desktop::InputScript input;
    if (!options.inputFile.empty()) {
        input = desktop::readInputScript(options.inputFile);
        if (!input.ok()) {
            std::fprintf(stderr, "gloomhold: --input %s: %s\n", options.inputFile.c_str(),
                         input.error.c_str());
            return 2;
        }
    }
    desktop::Recording replay;
    // A copy, because the seed and the window size may still change, while the options stay as the
    // command line gave them.
    desktop::DesktopOptions run = options;
    // The replay is looked at first, so the seed and window size of the recording win over those
    // of the command line, and no fresh seed is drawn for it.
    if (!options.replayFile.empty()) {
        replay = desktop::readRecording(options.replayFile, GLOOMHOLD_VERSION);
        if (!replay.ok()) {
            std::fprintf(stderr, "gloomhold: --replay %s: %s\n", options.replayFile.c_str(),
                         replay.error.c_str());
            return 2;
        }
        run.seeded = true;
        run.seed = replay.seed;
        run.windowWidth = replay.windowWidth;
        run.windowHeight = replay.windowHeight;
    } else if (!options.seeded && (options.autoplay || !options.recordFile.empty())) {
        // A run that may be played again needs a seed it can name.
        run.seeded = true;
        run.seed = std::random_device()();
    }
    const std::string resources = options.resourcesDir.empty()
                                      ? desktop::resourcesBesideProgram(desktop::runningProgramPath(argv[0]))
                                      : options.resourcesDir;
    engine::log("Gloomhold %s starting, reading \"%s\"", GLOOMHOLD_VERSION, resources.c_str());
    // With an error code to fill, a failing lookup counts as "not a folder" instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_directory(resources, error)) {
        // A folder the user named must exist, or the program stops here. The default folder may be
        // missing, which is only logged.
        if (!options.resourcesDir.empty()) {
            std::fprintf(stderr, "gloomhold: --resources: \"%s\" is not a folder\n", resources.c_str());
            return 2;
        }
        // A program copied away from its files still runs, with nothing to load.
        engine::log("Gloomhold: the folder of the game's files \"%s\" is missing (--resources names "
                    "another); images, text and sound will be absent",
                    resources.c_str());
    }
    engine::Assets::instance().setSearchPaths({resources});
    // Seeded before the application object is made, so that what it draws from the start already
    // follows the seed.
    if (run.seeded) {
        SeedAllRandom(run.seed);
    }
    // An autoplay run has a seed by now, whether from the recording, from the command line or
    // drawn above.
    if (run.autoplay) {
        std::printf("autoplay: seed %u\n", run.seed);
    }
    std::string endState;
    // The loop takes over the application object and fills in endState, which is printed below for
    // autoplay and replay runs, so that their output can be compared.
    const int status =
        desktop::runDesktop(run, input, replay, std::make_unique<GameApplication>(), &endState);
    if (run.autoplay || !run.replayFile.empty()) {
        std::printf("end state: %s\n", endState.c_str());
    }
    return status;
}
