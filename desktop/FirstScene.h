#pragma once

namespace engine {
class Runtime;
}

namespace desktop {

// Everything the program shows is started from here, once the window and the sound are up: the
// frame interval and the first scene. Until the game's own scenes exist this is a small scene of
// the engine's; the game's start-up replaces this one function.
void startFirstScene(engine::Runtime& runtime);

} // namespace desktop
