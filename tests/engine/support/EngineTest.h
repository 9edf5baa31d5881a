/*
 * Gives engine tests a fixture that resets the shared runtime before and after each test, collects
 * the log lines and advances frames only when asked. A test can start a scene with runScene(),
 * move time on with stepFrames() and then look at renderer() or logged(). TrackedNode counts
 * destroyed nodes for tests about lifetime.
 */
#pragma once

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/NullRenderer.h"
#include "Engine/Runtime/HeadlessBackend.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enginetest {

// Every engine test starts from a fresh headless runtime and captures the log.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::instance().reset();
        engine::Assets::instance().setSearchPaths({GLOOMHOLD_RESOURCES});
        engine::setLogQuiet(true);
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        // Reset comes first so that lines logged by it still reach logLines. The sink holds a
        // pointer to this fixture and must be gone before the fixture is, or a later line would be
        // added to a destroyed vector.
        engine::Runtime::instance().reset();
        engine::setLogSink({});
        engine::setLogQuiet(false);
    }

    engine::Runtime& runtime() { return engine::Runtime::instance(); }
    engine::HeadlessBackend& backend() {
        // The cast is unchecked: it holds only while the runtime's backend is the headless one.
        return static_cast<engine::HeadlessBackend&>(runtime().getBackend());
    }
    engine::NullRenderer& renderer() { return backend().getNullRenderer(); }

    // A new scene, running at once.
    engine::Scene* runScene() {
        engine::Scene* scene = engine::Scene::create();
        runtime().runWithScene(scene);
        return scene;
    }
    void stepFrames(int frames, double dt = 1.0 / 30.0) {
        for (int i = 0; i < frames; ++i) {
            runtime().step(dt);
        }
    }
    bool logged(const std::string& fragment) const {
        for (const std::string& line : logLines) {
            if (line.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> logLines;
};

// A node that reports its destruction, to prove what is freed and when.
class TrackedNode : public engine::Node {
public:
    // The counter is kept as a bare pointer and must outlive the node; null means that nothing is
    // counted.
    static TrackedNode* create(int* destroyed) {
        TrackedNode* node = engine::makeObject<TrackedNode>();
        node->destroyed_ = destroyed;
        return node;
    }

protected:
    ~TrackedNode() override {
        if (destroyed_) {
            ++*destroyed_;
        }
    }

private:
    int* destroyed_ = nullptr;
};

} // namespace enginetest
