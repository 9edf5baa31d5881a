#pragma once

#include "CommandLine.h"
#include "InputScript.h"
#include "Recording.h"

#include <memory>
#include <string>

namespace engine {
class Application;
}

namespace desktop {

// Runs the application as the options say, playing the script's pointer events, the recording's or
// the autoplay's (whichever the options ask for), from opening the window (or the headless view) to
// closing it, and returns the process's exit status: 0; 1 when no window could be opened or the
// screenshot could not be written; 2 when the recording cannot be written or the replay has no data
// folder of its own; the autoplay's status when it found a fault. The application goes before the
// window, the GL context and the sound device.
// `endState`, when given, receives the run's state at the end (autoplay::DescribeRunState).
int runDesktop(const DesktopOptions& options, const InputScript& input, const Recording& replay,
               std::unique_ptr<engine::Application> application, std::string* endState = nullptr);

} // namespace desktop
