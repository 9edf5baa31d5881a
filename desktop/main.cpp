// The desktop program: reads the command line, points the assets at the Resources folder, makes the
// game's application object and runs the window (or the headless loop) until it is closed.
#include "CommandLine.h"
#include "DesktopLoop.h"
#include "InputScript.h"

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
        std::fprintf(stderr, "gloomhold: %s\n\n%s", line.error.c_str(), desktop::usage().c_str());
        return 2;
    }
    const desktop::DesktopOptions& options = line.options;
    if (options.help) {
        std::fputs(desktop::usage().c_str(), stdout);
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
    engine::log("Gloomhold %s starting", GLOOMHOLD_VERSION);

    const std::string resources =
        options.resourcesDir.empty() ? std::string(GLOOMHOLD_DEFAULT_RESOURCES) : options.resourcesDir;
    std::error_code error;
    if (!std::filesystem::is_directory(resources, error)) {
        if (!options.resourcesDir.empty()) {
            std::fprintf(stderr, "gloomhold: --resources: \"%s\" is not a folder\n", resources.c_str());
            return 2;
        }
        // The built-in path is gone (a moved build): the program still runs, with nothing to load.
        engine::log(
            "Gloomhold: the Resources folder \"%s\" is missing; images, text and sound will be absent",
            resources.c_str());
    }
    engine::Assets::instance().setSearchPaths({resources});
    if (options.seeded) {
        SeedAllRandom(options.seed);
    }
    return desktop::runDesktop(options, input, std::make_unique<GameApplication>());
}
