#pragma once

#include "CommandLine.h"
#include "InputScript.h"

#include <memory>

namespace engine {
class Application;
}

namespace desktop {

// Runs the application as the options say, playing the script's pointer events (none when empty),
// from opening the window (or the headless view) to closing it, and returns the process's exit status: 0, or
// 1 when no window could be opened or the screenshot could not be written. The application goes before the
// window, the GL context and the sound device.
int runDesktop(const DesktopOptions& options, const InputScript& input,
               std::unique_ptr<engine::Application> application);

} // namespace desktop
