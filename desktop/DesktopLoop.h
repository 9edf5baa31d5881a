#pragma once

#include "CommandLine.h"

namespace engine {
class Runtime;
}

namespace desktop {

// Going to the background stops the frame loop and pauses the music; coming back restarts both,
// where they were.
void installLifecycleHandlers(engine::Runtime& runtime);

// Runs the program as the options say, from opening the window to closing it, and returns the
// process's exit status: 0, or 1 when the window, the first scene or the screenshot failed.
int runDesktop(const DesktopOptions& options);

} // namespace desktop
