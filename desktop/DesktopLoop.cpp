#include "DesktopLoop.h"

#include "FirstScene.h"

#include "Engine/Audio/Audio.h"
#include "Engine/Audio/NullAudio.h"
#include "Engine/Audio/SdlMixerAudio.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/HeadlessBackend.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Runtime/SdlBackend.h"
#include "Engine/Runtime/SdlFramePacer.h"
#include "Engine/Runtime/SdlPngWriter.h"

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace desktop {
namespace {

using engine::Runtime;

// While stopped in the background the loop only waits for the window to come back; a quarter of a
// second keeps the program quick to notice without waking the processor often.
constexpr double kBackgroundWait = 0.25;

bool writeScreenshot(engine::Renderer& renderer, const std::string& path) {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    if (!renderer.readFramePixels(width, height, rgba)) {
        engine::log("Screenshot: the last frame was not drawn (was the window in the background?)");
        return false;
    }
    return engine::writePng(path, width, height, rgba);
}

int runWindowed(const DesktopOptions& options, Runtime& runtime) {
    engine::SdlWindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.fullscreen = options.fullscreen;
    std::unique_ptr<engine::SdlBackend> created = engine::SdlBackend::create(window);
    if (!created) {
        engine::log("Gloomhold: no window could be opened; --headless runs without one");
        return 1;
    }
    engine::SdlBackend& backend = *created;
    runtime.setBackend(std::move(created));
    if (auto mixer = engine::SdlMixerAudio::open()) {
        engine::setAudio(std::move(mixer));
    }
    installLifecycleHandlers(runtime);
    startFirstScene(runtime);

    engine::SdlFramePacer pacer(runtime.getFrameInterval());
    for (int frame = 1; !runtime.isQuitRequested(); ++frame) {
        const bool last = options.frames > 0 && frame == options.frames;
        backend.getGlRenderer().setKeepFramePixels(last && !options.screenshotFile.empty());
        runtime.frame();
        if (last) {
            break;
        }
        if (runtime.isAnimating()) {
            pacer.setInterval(runtime.getFrameInterval());
            backend.sleep(pacer.secondsToWait(backend.now()));
        } else {
            backend.waitForEvents(kBackgroundWait);
            pacer.restart();
        }
    }
    const bool written = options.screenshotFile.empty() ||
                         writeScreenshot(runtime.getBackend().getRenderer(), options.screenshotFile);
    return written ? 0 : 1;
}

int runHeadless(const DesktopOptions& options, Runtime& runtime) {
    runtime.setBackend(std::make_unique<engine::HeadlessBackend>(
        engine::Size(static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight))));
    installLifecycleHandlers(runtime);
    startFirstScene(runtime);
    for (int frame = 1; !runtime.isQuitRequested(); ++frame) {
        runtime.step(runtime.getFrameInterval());
        if (options.frames > 0 && frame == options.frames) {
            break;
        }
        if (options.frames == 0) {
            // Endless headless runs keep to real time rather than spin a processor.
            std::this_thread::sleep_for(std::chrono::duration<double>(runtime.getFrameInterval()));
        }
    }
    return 0;
}

} // namespace

void installLifecycleHandlers(Runtime& runtime) {
    runtime.setLifecycleHandlers(
        [&runtime] {
            engine::log("Gloomhold: in the background; frames stopped, music paused");
            runtime.stopAnimation();
            engine::audio().pauseMusic();
        },
        [&runtime] {
            engine::log("Gloomhold: back in the foreground; frames and music go on");
            runtime.startAnimation();
            engine::audio().resumeMusic();
        });
}

int runDesktop(const DesktopOptions& options) {
    Runtime& runtime = Runtime::instance();
    const int status = options.headless ? runHeadless(options, runtime) : runWindowed(options, runtime);
    // The window, the GL context and the sound device go before the process's static teardown,
    // while everything that refers to them is still alive.
    runtime.reset();
    engine::setAudio(std::make_unique<engine::NullAudio>());
    return status;
}

} // namespace desktop
