#include "DesktopLoop.h"

#include "InputScript.h"
#include "RememberedWindow.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Audio/LazyAudio.h"
#include "Engine/Audio/NullAudio.h"
#include "Engine/Audio/SdlMixerAudio.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/HeadlessBackend.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Runtime/SdlBackend.h"
#include "Engine/Runtime/SdlFramePacer.h"
#include "Engine/Runtime/SdlPngWriter.h"

#include <chrono>
#include <thread>
#include <vector>

namespace desktop {
namespace {

using engine::Runtime;

// While stopped in the background the loop only waits for the window to come back; a quarter of a
// second keeps the program quick to notice without waking the processor often.
constexpr double kBackgroundWait = 0.25;
constexpr const char* kWindowIcon = "Icon/gloomhold-64.png";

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

// A player's window is remembered between runs; counted frames and scripts (screenshots, tests)
// neither read nor change it, so that they play the same everywhere.
bool remembersWindow(const DesktopOptions& options) {
    return options.frames == 0 && options.inputFile.empty();
}

Runtime::ViewFactory windowFactory(const DesktopOptions& options, bool virtualClock) {
    return [options,
            virtualClock](const std::string& name,
                          const engine::GLContextAttributes& attributes) -> std::unique_ptr<engine::Backend> {
        engine::SdlWindowOptions window;
        window.title = name;
        window.width = options.windowWidth;
        window.height = options.windowHeight;
        window.fullscreen = options.fullscreen;
        window.attributes = attributes;
        window.virtualClock = virtualClock;
        window.iconFile = engine::Assets::instance().fullPath(kWindowIcon);
        if (remembersWindow(options) && !options.windowSizeGiven) {
            recallWindow(window);
        }
        return engine::SdlBackend::create(window);
    };
}

Runtime::ViewFactory headlessFactory(const DesktopOptions& options) {
    const engine::Size frame(static_cast<float>(options.windowWidth),
                             static_cast<float>(options.windowHeight));
    return
        [frame](const std::string&, const engine::GLContextAttributes&) -> std::unique_ptr<engine::Backend> {
            return std::make_unique<engine::HeadlessBackend>(frame);
        };
}

// The pace of the loop. A script, a headless run or a counted run of frames takes a virtual clock,
// every frame exactly one frame interval long, so that it plays the same on a slow machine and a
// fast one; only a player at the window runs on the real clock. The game reads the same clock
// (Runtime::now), so the speed of a scripted fling or the length of a scripted press is the
// script's, not the machine's.
class FrameClock {
public:
    FrameClock(const DesktopOptions& options, InputScriptPlayer* script)
        : m_virtual(options.headless || options.frames > 0 || script), m_script(script) {}

    void runFrame(Runtime& runtime) {
        if (m_script) {
            m_script->postDue(m_seconds, runtime);
        }
        if (m_virtual) {
            m_seconds += runtime.getFrameInterval();
            runtime.step(runtime.getFrameInterval());
        } else {
            runtime.frame();
        }
    }
    bool isVirtual() const { return m_virtual; }

private:
    bool m_virtual;
    InputScriptPlayer* m_script;
    double m_seconds = 0.0; // virtual time from the start
};

int runWindowed(const DesktopOptions& options, Runtime& runtime, FrameClock& clock) {
    engine::SdlBackend* backend = dynamic_cast<engine::SdlBackend*>(&runtime.getBackend());
    if (!backend) {
        engine::log("Gloomhold: no window could be opened; --headless runs without one");
        return 1;
    }
    // Counted frames (a screenshot) are drawn as fast as they can be; a player's frames are paced.
    const bool paced = options.frames == 0;
    engine::SdlFramePacer pacer(runtime.getFrameInterval());
    for (int frame = 1; !runtime.isQuitRequested(); ++frame) {
        const bool last = options.frames > 0 && frame == options.frames;
        backend->getGlRenderer().setKeepFramePixels(last && !options.screenshotFile.empty());
        clock.runFrame(runtime);
        if (last) {
            break;
        }
        if (!runtime.isAnimating()) {
            backend->waitForEvents(kBackgroundWait);
            pacer.restart();
        } else if (paced) {
            pacer.setInterval(runtime.getFrameInterval());
            backend->sleep(pacer.secondsToWait(backend->wallClock()));
        }
    }
    if (remembersWindow(options)) {
        rememberWindow(backend->getWindowedPlace());
    }
    const bool written = options.screenshotFile.empty() ||
                         writeScreenshot(runtime.getBackend().getRenderer(), options.screenshotFile);
    return written ? 0 : 1;
}

int runHeadless(const DesktopOptions& options, Runtime& runtime, FrameClock& clock) {
    for (int frame = 1; !runtime.isQuitRequested(); ++frame) {
        clock.runFrame(runtime);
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

int runDesktop(const DesktopOptions& options, const InputScript& input,
               std::unique_ptr<engine::Application> application) {
    Runtime& runtime = Runtime::instance();
    std::unique_ptr<InputScriptPlayer> script;
    if (!options.inputFile.empty()) {
        script = std::make_unique<InputScriptPlayer>(input.events);
    }
    FrameClock clock(options, script.get());
    runtime.setViewFactory(options.headless ? headlessFactory(options)
                                            : windowFactory(options, clock.isVirtual()));
    if (!options.headless) {
        // The splash plays nothing: the device opens with the first sound, off the way to the first frame.
        engine::setAudio(std::make_unique<engine::LazyAudio>(
            []() -> std::unique_ptr<engine::Audio> { return engine::SdlMixerAudio::open(); }));
    }
    runtime.launch(std::move(application));
    const int status =
        options.headless ? runHeadless(options, runtime, clock) : runWindowed(options, runtime, clock);
    // The application and the scene go first, then the window, the GL context and the sound device,
    // before the process's static teardown, while everything that refers to them is still alive.
    runtime.reset();
    engine::setAudio(std::make_unique<engine::NullAudio>());
    return status;
}

} // namespace desktop
