#include "Game/Scene/GameApplication.h"

#include "Engine/Audio/Audio.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Game/Config.h"
#include "Game/GameFunctions.h"
#include "Game/GameInstance.h"
#include "Game/Save/RunSaveKeeper.h"
#include "Game/Scene/SplashScene.h"

#include <cmath>

namespace {

// A frame rate of 0, below it or not a number would stop the frame loop or make it spin without
// rest, so such a value gives way to the default.
float readFramesPerSecond() {
    const float fps = Config::GetFloatParameter("System/FPS", GameApplication::kDefaultFramesPerSecond);
    if (std::isfinite(fps) && fps > 0.0f) {
        return fps;
    }
    engine::log("Start-up: System/FPS %g is no frame rate; using %g", static_cast<double>(fps),
                static_cast<double>(GameApplication::kDefaultFramesPerSecond));
    return GameApplication::kDefaultFramesPerSecond;
}

} // namespace

GameApplication::~GameApplication() {
    GameInstance::DestroyInstance();
}

engine::GLContextAttributes GameApplication::initGLContextAttrs() {
    engine::GLContextAttributes attributes;
    attributes.redBits = 8;
    attributes.greenBits = 8;
    attributes.blueBits = 8;
    attributes.alphaBits = 8;
    attributes.depthBits = 24;
    attributes.stencilBits = 8;
    return attributes;
}

bool GameApplication::applicationDidFinishLaunching() {
    engine::Runtime& runtime = engine::Runtime::instance();
    Config::Initialize();
    if (!runtime.hasView()) {
        runtime.createView(kWindowName);
    }
    const float fps = readFramesPerSecond();
    runtime.setDisplayStats(Config::GetBoolParameter("System/IsShowDisplayStats", false));
    runtime.setFrameInterval(1.0 / static_cast<double>(fps));
    // The whole design height on a screen wider than 2:3, else the whole design width; kept from now on.
    runtime.setDesignResolutionSize(GetViewSize(),
                                    engine::policyShowingAll(runtime.getFramePixels(), GetViewSize()));
    // The screen's layout is made for the shape the game starts in; a resized window shows it whole.
    runtime.keepVisibleAreaOnResize();
    runtime.runWithScene(SplashScene::createScene());
    return true;
}

// A phone may close a program in the background without a word: the run is written first.
void GameApplication::applicationDidEnterBackground() {
    if (RunSaveKeeper* keeper = RunSaveKeeper::Running()) {
        keeper->Flush();
    }
    engine::Runtime::instance().stopAnimation();
    engine::audio().pauseMusic();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Runtime::instance().startAnimation();
    engine::audio().resumeMusic();
}
