#include "DesktopLoop.h"

#include "InputScript.h"
#include "RecordedStart.h"
#include "RememberedWindow.h"
#include "autoplay/AutoPlayer.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Assets/PngWriter.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Audio/LazyAudio.h"
#include "Engine/Audio/NullAudio.h"
#include "Engine/Backends/Sdl/SdlBackend.h"
#include "Engine/Backends/Sdl/SdlFramePacer.h"
#include "Engine/Backends/Sdl/SdlMixerAudio.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/HeadlessBackend.h"
#include "Engine/Runtime/Runtime.h"

#include <algorithm>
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

// A player's window is remembered between runs; counted frames, scripts (screenshots, tests),
// recordings and replays neither read nor change it, so that they play the same everywhere (and a
// recording's touches are in the window size it names).
bool remembersWindow(const DesktopOptions& options) {
    return options.frames == 0 && options.inputFile.empty() && options.recordFile.empty() &&
           options.replayFile.empty();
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

// The pace of the loop and the pointer events of the run. A script, an autoplay run, a recorded run,
// a replay, a headless run or a counted run of frames takes a virtual clock, every frame exactly one
// frame interval long, so that it plays the same on a slow machine and a fast one (and a recording
// replays frame by frame); only a player at the window runs on the real clock. The game reads the
// same clock (Runtime::now), so the speed of a scripted fling or the length of a scripted press is
// the script's, not the machine's.
class FrameClock {
public:
    FrameClock(const DesktopOptions& options, const InputScript& input, const Recording& replay)
        : m_virtual(options.headless || options.frames > 0 || !options.inputFile.empty() ||
                    options.autoplay || !options.replayFile.empty() || !options.recordFile.empty()),
          m_replayEnd(options.replayFile.empty() ? 0 : replay.endFrame) {
        if (!options.inputFile.empty()) {
            m_script = std::make_unique<InputScriptPlayer>(input.events);
        }
        if (!options.replayFile.empty()) {
            m_replay = std::make_unique<RecordingPlayer>(replay.events);
        }
        if (options.autoplay) {
            autoplay::AutoPlayer::Options bot;
            bot.seed = options.seed;
            bot.floors = options.floors;
            bot.seconds = options.seconds;
            m_autoplay = std::make_unique<autoplay::AutoPlayer>(
                bot, [this](const engine::PlatformEvent& event) { post(event); });
        }
    }
    // Every input the runtime reads goes to the recording: the player's mouse, keys and pad as much
    // as what a script or the autoplay posts.
    bool openRecording(const DesktopOptions& options, Runtime& runtime) {
        if (options.recordFile.empty()) {
            return true;
        }
        if (!m_recording.open(options.recordFile, GLOOMHOLD_VERSION, options.seed, options.windowWidth,
                              options.windowHeight, ReadRecordedStart())) {
            return false;
        }
        runtime.setInputObserver(
            [this](const engine::PlatformEvent& event) { m_recording.write(m_frame, event); });
        return true;
    }
    const std::string& recordingError() const { return m_recording.error(); }

    void runFrame(Runtime& runtime) {
        ++m_frame;
        if (m_script) {
            m_script->postDue(m_seconds, [this](const engine::PlatformEvent& event) { post(event); });
        }
        if (m_replay) {
            m_replay->postDue(m_frame, [this](const engine::PlatformEvent& event) { post(event); });
        }
        if (m_autoplay) {
            m_autoplay->Update();
        }
        const auto start = std::chrono::steady_clock::now();
        if (m_virtual) {
            m_seconds += runtime.getFrameInterval();
            runtime.step(runtime.getFrameInterval());
        } else {
            runtime.frame();
        }
        // A frame in the background changes nothing; a replay, never sent there, does not count it.
        if (!runtime.isAnimating()) {
            --m_frame;
        }
        if (m_autoplay) {
            m_autoplay->FrameRan(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }
    bool isVirtual() const { return m_virtual; }
    // The autoplay run or the replay has come to its end.
    bool isDone() const {
        return (m_autoplay && m_autoplay->isFinished()) || (m_replay && m_frame >= m_replayEnd);
    }
    // Plays as fast as it can: an autoplay or a replay without a window to watch it in.
    bool isUnpaced() const { return m_autoplay || m_replay; }
    int finish() {
        m_recording.finish(m_frame);
        return m_autoplay ? m_autoplay->exitStatus() : 0;
    }

private:
    static void post(const engine::PlatformEvent& event) { Runtime::instance().postPlatformEvent(event); }

    bool m_virtual;
    long m_replayEnd;
    std::unique_ptr<InputScriptPlayer> m_script;
    std::unique_ptr<RecordingPlayer> m_replay;
    std::unique_ptr<autoplay::AutoPlayer> m_autoplay;
    RecordingWriter m_recording;
    long m_frame = 0;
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
    for (int frame = 1; !runtime.isQuitRequested() && !clock.isDone(); ++frame) {
        const bool last = options.frames > 0 && frame == options.frames;
        backend->getGlRenderer().setKeepFramePixels(last && !options.screenshotFile.empty());
        clock.runFrame(runtime);
        if (last) {
            break;
        }
        if (!runtime.isAnimating() && !clock.isUnpaced()) {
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
    for (int frame = 1; !runtime.isQuitRequested() && !clock.isDone(); ++frame) {
        clock.runFrame(runtime);
        if (options.frames > 0 && frame == options.frames) {
            break;
        }
        if (options.frames == 0 && !clock.isUnpaced()) {
            // Endless headless runs keep to real time rather than spin a processor.
            std::this_thread::sleep_for(std::chrono::duration<double>(runtime.getFrameInterval()));
        }
    }
    return 0;
}

} // namespace

int runDesktop(const DesktopOptions& options, const InputScript& input, const Recording& replay,
               std::unique_ptr<engine::Application> application, std::string* endState) {
    Runtime& runtime = Runtime::instance();
    ReplayDataFolder replayFolder;
    if (!options.replayFile.empty() && !replayFolder.open(replay.start)) {
        engine::log("Gloomhold: --replay %s %s", options.replayFile.c_str(), replayFolder.error().c_str());
        return 2;
    }
    FrameClock clock(options, input, replay);
    if (!clock.openRecording(options, runtime)) {
        engine::log("Gloomhold: --record %s %s", options.recordFile.c_str(), clock.recordingError().c_str());
        return 2;
    }
    runtime.setViewFactory(options.headless ? headlessFactory(options)
                                            : windowFactory(options, clock.isVirtual()));
    if (options.headless) {
        // Nothing is seen or heard: no sound, and no draw pass on a renderer that would only count.
        engine::setAudio(std::make_unique<engine::NullAudio>(false));
        runtime.setDrawingEnabled(false);
    } else {
        // The splash plays nothing: the device opens with the first sound, off the way to the first frame.
        engine::setAudio(std::make_unique<engine::LazyAudio>(
            []() -> std::unique_ptr<engine::Audio> { return engine::SdlMixerAudio::open(); }));
    }
    runtime.launch(std::move(application));
    int status =
        options.headless ? runHeadless(options, runtime, clock) : runWindowed(options, runtime, clock);
    status = std::max(status, clock.finish());
    if (endState) {
        *endState = autoplay::DescribeRunState();
    }
    // The application and the scene go first, then the window, the GL context and the sound device,
    // before the process's static teardown, while everything that refers to them is still alive.
    runtime.reset();
    engine::setAudio(std::make_unique<engine::NullAudio>());
    return status;
}

} // namespace desktop
