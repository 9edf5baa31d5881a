#pragma once

#include "Engine/Backends/Sdl/SdlBackend.h"

namespace desktop {

// The window's size and place between runs, in the settings ("WindowX", "WindowY", "WindowWidth",
// "WindowHeight").
//
// Fills in `window` from the settings when a window was remembered; a remembered size that no
// window can have is left out with one log line and the size asked for stays.
void recallWindow(engine::SdlWindowOptions& window);
void rememberWindow(const engine::SdlWindowPlace& place);

} // namespace desktop
