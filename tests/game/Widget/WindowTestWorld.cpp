/*
 * Supports window tests with the real configuration, touches that may last many frames, and a
 * scratch folder. The search paths, the configuration and the text layout are shared by the whole
 * program, so the tear-down resets them for the next test.
 */
#include "game/Widget/WindowTestWorld.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Assets/TextLayout.h"
#include "Game/Config.h"

#include <cstdlib>
#include <filesystem>

namespace windowtest {

void WindowWorld::SetUp() {
    ActorWorld::SetUp();
    Config::Initialize();
    listenBelow();
}

// The next tests find the settings as a fresh program does: every key at its default.
void WindowWorld::TearDown() {
    engine::Assets::instance().setSearchPaths({std::string(GLOOMHOLD_FIXTURES) + "/game/config/empty"});
    Config::Initialize();
    ActorWorld::TearDown();
    engine::TextLayout::instance().clear();
    if (!m_scratch.empty()) {
        // With an error code the removal does not throw, so a folder that cannot be deleted does
        // not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(m_scratch, ignored);
    }
}

void WindowWorld::tap(const engine::ScreenPoint& at) {
    engine::Runtime::instance().injectTouchBegan(at);
    engine::Runtime::instance().injectTouchEnded(at);
    stepFrames(1);
}

void WindowWorld::drag(const engine::ScreenPoint& from, const engine::ScreenPoint& to, int steps) {
    engine::Runtime::instance().injectTouchBegan(from);
    stepFrames(1);
    for (int i = 1; i <= steps; ++i) {
        // Runs from 1 / steps to exactly 1, so the last move lands on `to`; with four steps it is
        // 0.25, 0.5, 0.75 and 1.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        engine::Runtime::instance().injectTouchMoved(from + (to - from) * t);
        stepFrames(1);
    }
    engine::Runtime::instance().injectTouchEnded(to);
    stepFrames(1);
}

engine::ScreenPoint WindowWorld::middleOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::ScreenPoint(size.width / 2.0f, size.height / 2.0f));
}

std::string WindowWorld::scratchFolder() {
    if (m_scratch.empty()) {
        // mkdtemp writes the final name over the six X's in this string. On failure the result is
        // empty, and the next call tries again.
        std::string pattern = (std::filesystem::temp_directory_path() / "gloomhold-windows-XXXXXX").string();
        m_scratch = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    return m_scratch;
}

} // namespace windowtest
