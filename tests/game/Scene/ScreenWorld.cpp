/*
 * Builds a fresh headless engine around each screen test, and turns touches and waiting into
 * runtime steps. SetUp installs the backend, search paths, configuration, settings folder and
 * recording audio; TearDown undoes them, so nothing carries over through the engine's singletons.
 * No time passes by itself: the step and touch helpers advance the runtime by fixed frames. A test
 * that wants a fixture or another frame size must ask for it before it shows a scene.
 */
#include "game/Scene/ScreenWorld.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Assets/ShaderProgram.h"
#include "Engine/Assets/SpriteFrame.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Game/Config.h"
#include "Game/GameFunctions.h"
#include "Game/GameInstance.h"

namespace screentest {

void ScreenWorld::SetUp() {
    log = std::make_unique<LogCapture>();
    engine::Runtime::instance().reset();
    engine::Runtime::instance().setBackend(std::make_unique<engine::HeadlessBackend>());
    engine::Runtime::instance().setFrameInterval(kFrame);
    engine::Assets::instance().setSearchPaths({GLOOMHOLD_RESOURCES});
    Config::Initialize();
    GameInstance::DestroyInstance();
    m_settingsFolder = std::make_unique<engine::test::TemporaryFolder>();
    // A fatal failure returns from SetUp here, so the store is never pointed at an empty path.
    ASSERT_FALSE(m_settingsFolder->path().empty());
    engine::KeyValueStore::instance().setStorageFolder(m_settingsFolder->path());
    auto recorder = std::make_unique<engine::NullAudio>();
    // Taken before the move, which leaves recorder null; the engine owns the object and m_audio
    // only looks at it.
    m_audio = recorder.get();
    engine::setAudio(std::move(recorder));
}

void ScreenWorld::TearDown() {
    engine::Runtime::instance().reset();
    GameInstance::DestroyInstance();
    engine::ShaderCache::instance().clear();
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::ReleasePool::instance().drain();
    engine::setAudio(std::make_unique<engine::NullAudio>());
    engine::KeyValueStore::instance().setStorageFolder("");
    m_settingsFolder.reset();
    // Reads the configuration once more from the empty fixture, so the next test does not inherit
    // this one's values.
    engine::Assets::instance().setSearchPaths({std::string(GLOOMHOLD_FIXTURES) + "/game/config/empty"});
    Config::Initialize();
    log.reset();
}

void ScreenWorld::useFixture(const std::string& name) {
    engine::Assets::instance().setSearchPaths(
        {std::string(GLOOMHOLD_FIXTURES) + "/game/screens/" + name, GLOOMHOLD_RESOURCES});
    Config::Initialize();
    GameInstance::DestroyInstance();
}

void ScreenWorld::useFrame(const engine::Size& pixels) {
    engine::Runtime::instance().setBackend(std::make_unique<engine::HeadlessBackend>(pixels));
}

engine::HeadlessBackend& ScreenWorld::backend() const {
    return dynamic_cast<engine::HeadlessBackend&>(engine::Runtime::instance().getBackend());
}

void ScreenWorld::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine::Runtime::instance().step(kFrame);
    }
}

void ScreenWorld::stepSeconds(double seconds) {
    // Adding a half rounds to the nearest frame: 0.6 s is 18 frames, even if the division comes
    // out just under 18.
    stepFrames(static_cast<int>(seconds / kFrame + 0.5));
}

bool ScreenWorld::stepUntil(const std::function<bool()>& done, double seconds) {
    // The predicate is asked before each step, so one that already holds costs no frame, and once
    // more after the last step.
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
        if (done()) {
            return true;
        }
        stepFrames(1);
    }
    return done();
}

void ScreenWorld::press(const engine::ScreenPoint& point) {
    engine::Runtime::instance().injectTouchBegan(point);
    stepFrames(1);
}

void ScreenWorld::release(const engine::ScreenPoint& point) {
    engine::Runtime::instance().injectTouchEnded(point);
    stepFrames(1);
}

void ScreenWorld::tap(const engine::ScreenPoint& point) {
    engine::Runtime::instance().injectTouchBegan(point);
    engine::Runtime::instance().injectTouchEnded(point);
    stepFrames(1);
}

engine::ScreenPoint ScreenWorld::centre() const {
    return CalcPosition(engine::ScreenPoint(), nullptr, eOriginPositionType::Center);
}

} // namespace screentest
