// The desktop program: reads the command line, points the assets at the Resources folder and runs
// the window (or the headless loop) until it is closed.
#include "CommandLine.h"
#include "DesktopLoop.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Log.h"

#include <cstdio>
#include <filesystem>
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
    if (line.options.help) {
        std::fputs(desktop::usage().c_str(), stdout);
        return 0;
    }
    engine::log("Gloomhold %s starting", GLOOMHOLD_VERSION);

    const std::string resources = line.options.resourcesDir.empty() ? std::string(GLOOMHOLD_DEFAULT_RESOURCES)
                                                                    : line.options.resourcesDir;
    std::error_code error;
    if (!std::filesystem::is_directory(resources, error)) {
        if (!line.options.resourcesDir.empty()) {
            std::fprintf(stderr, "gloomhold: --resources: \"%s\" is not a folder\n", resources.c_str());
            return 2;
        }
        // The built-in path is gone (a moved build): the program still runs, with nothing to load.
        engine::log(
            "Gloomhold: the Resources folder \"%s\" is missing; images, text and sound will be absent",
            resources.c_str());
    }
    engine::Assets::instance().setSearchPaths({resources});
    return desktop::runDesktop(line.options);
}
