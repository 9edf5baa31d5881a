#include "Engine/Assets/Assets.h"
#include "Engine/Runtime/Runtime.h"
#include "Game/Scene/GameApplication.h"
#include "OffscreenWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::test {
namespace {

// The game starts in a 9:16 frame, then the player drags the window wide: the splash stays whole,
// undistorted and centred, black bars beside it. SDL's offscreen driver never resizes its surface, so
// the window is opened at its final size and the frame sizes reach the runtime as a window reports them.
TEST(ResizedWindow, TheGameIsLetterboxedToTheShapeItStartedIn) {
    Assets::instance().setSearchPaths({GLOOMHOLD_RESOURCES});
    Runtime& runtime = Runtime::instance();
    runtime.setViewFactory([](const std::string&, const GLContextAttributes&) -> std::unique_ptr<Backend> {
        return openOffscreenWindow(800, 400);
    });
    ASSERT_TRUE(runtime.createView("x"));
    runtime.applyFramePixels(Size(360, 640));
    ASSERT_TRUE(runtime.launch(std::make_unique<GameApplication>()));
    auto* backend = dynamic_cast<SdlBackend*>(&runtime.getBackend());
    ASSERT_NE(backend, nullptr);
    const Size visible = runtime.getVisibleSize();

    runtime.applyFramePixels(Size(800, 400));
    for (int frame = 0; frame < 40; ++frame) { // past the splash's fade-in
        runtime.step(1.0 / 30.0);
    }
    ASSERT_EQ(runtime.getFramePixels(), Size(800, 400));
    EXPECT_EQ(runtime.getVisibleSize(), visible);
    const FramePixels shot = readFrame(backend->getRenderer());
    // 360 × 640 scaled to 400 high is 225 wide: bars of 287 pixels each side of the white splash.
    EXPECT_TRUE(colorNear(shot.at(5, 200), {0, 0, 0, 255})) << "the left bar";
    EXPECT_TRUE(colorNear(shot.at(794, 200), {0, 0, 0, 255})) << "the right bar";
    EXPECT_TRUE(colorNear(shot.at(292, 390), {255, 255, 255, 255})) << "the splash's bottom-left corner";
    EXPECT_TRUE(colorNear(shot.at(507, 10), {255, 255, 255, 255})) << "the splash's top-right corner";
    runtime.reset();
}

} // namespace
} // namespace engine::test
