#pragma once

#include "Engine/Audio/NullAudio.h"
#include "Engine/Core/Types.h"
#include "Engine/Runtime/HeadlessBackend.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "engine/assets/ServicesTestSupport.h"
#include "game/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace screentest {

// The game's screens as a player meets them, headless: the shipped Resources/ (behind an optional
// fixture folder of the tests' own, e.g. one with another config.yml), silent audio that records
// every call, settings in a throw-away folder, the log captured, a 640 × 960 frame at 30 frames a
// second. Touches go through the runtime as a finger's would.
class ScreenWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts the folder under tests/fixtures/game/screens/ in front of the shipped files and reads
    // its configuration.
    void useFixture(const std::string& name);
    // A frame of that many pixels, before anything is shown.
    void useFrame(const engine::Size& pixels);

    void stepFrames(int frames);
    void stepSeconds(double seconds);
    // Steps until the predicate holds; false when it still does not after `seconds`.
    bool stepUntil(const std::function<bool()>& done, double seconds = 30.0);
    void press(const engine::ScreenPoint& point);
    void release(const engine::ScreenPoint& point);
    // Down and up in one frame.
    void tap(const engine::ScreenPoint& point);
    engine::ScreenPoint centre() const;

    // The running scene's first child of that kind, or null.
    template <typename Layer> Layer* running() const {
        engine::Scene* scene = engine::Runtime::instance().getRunningScene();
        if (!scene) {
            return nullptr;
        }
        for (engine::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<Layer*>(child)) {
                return layer;
            }
        }
        return nullptr;
    }

    engine::NullAudio& audio() const { return *m_audio; }
    engine::HeadlessBackend& backend() const;

    static constexpr double kFrame = 1.0 / 30.0;
    std::unique_ptr<LogCapture> log;

private:
    std::unique_ptr<engine::test::TemporaryFolder> m_settingsFolder;
    engine::NullAudio* m_audio = nullptr;
};

} // namespace screentest
