#pragma once

#include "Engine/Runtime/Application.h"

// The game's application object: what the platform starts, suspends and ends. Launching reads the
// configuration, makes the window "Gloomhold" when the platform has none yet, sets the frame rate,
// the statistics overlay and the design resolution, and runs the splash screen. In the background
// the frame loop stops and the music pauses; both go on where they were when the game comes back.
// The tables of the game instance go with it at the end of the process.
class GameApplication : public engine::Application {
public:
    GameApplication() = default;
    ~GameApplication() override;
    GameApplication(const GameApplication&) = delete;
    GameApplication& operator=(const GameApplication&) = delete;

    engine::GLContextAttributes initGLContextAttrs() override;
    // Always true.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    static constexpr const char* kWindowName = "Gloomhold";
    static constexpr float kDefaultFramesPerSecond = 30.0f;
};
