// The desktop program: reads the command line, points the assets at the game's files, makes the
// game's application object and runs the window (or the headless loop) until it is closed.
#include "CommandLine.h"
#include "DesktopLoop.h"
#include "InputScript.h"
#include "ProgramFolder.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Log.h"
#include "Game/RandomSeed.h"
#include "Game/Scene/GameApplication.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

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
    desktop::InputScript input;
    if (!options.inputFile.empty()) {
        input = desktop::readInputScript(options.inputFile);
        if (!input.ok()) {
            std::fprintf(stderr, "gloomhold: --input %s: %s\n", options.inputFile.c_str(),
                         input.error.c_str());
            return 2;
        }
    }
    const std::string resources = options.resourcesDir.empty()
                                      ? desktop::resourcesBesideProgram(desktop::runningProgramPath(argv[0]))
                                      : options.resourcesDir;
    engine::log("Gloomhold %s starting, reading \"%s\"", GLOOMHOLD_VERSION, resources.c_str());
    std::error_code error;
    if (!std::filesystem::is_directory(resources, error)) {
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
    if (options.seeded) {
        SeedAllRandom(options.seed);
    }
    return desktop::runDesktop(options, input, std::make_unique<GameApplication>());
}
