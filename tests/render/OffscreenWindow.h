#pragma once

#include "Engine/Backends/Sdl/SdlBackend.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::test {

// A frame read back from the GL renderer.
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // (x, y) in pixels from the top-left corner, as image viewers count them.
    Color4B at(int x, int y) const {
        const size_t offset =
            (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[offset], rgba[offset + 1], rgba[offset + 2], rgba[offset + 3]};
    }
};

// Mesa's drivers keep caches in globals that are freed by nobody; once SDL and EGL unload them at
// shutdown, LeakSanitizer finds that memory unreachable, in code that is gone and that no
// suppression can name. Pinning every library loaded with the context keeps it reachable.
inline void keepLoadedLibrariesLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] != '\0') {
                // RTLD_NOLOAD only marks what is already there; the extra reference is never dropped.
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

// Opens the SDL back end on whatever SDL_VIDEODRIVER says (the tests run with "offscreen"). A
// machine that cannot give a context fails the test: a rendering test that skips proves nothing.
inline std::unique_ptr<SdlBackend> openOffscreenWindow(int width, int height, bool openGlEs = true,
                                                       bool virtualClock = false) {
    SdlWindowOptions options;
    options.title = "Gloomhold";
    options.width = width;
    options.height = height;
    options.tryOpenGlEs = openGlEs;
    options.virtualClock = virtualClock;
    std::unique_ptr<SdlBackend> backend = SdlBackend::create(options);
    EXPECT_TRUE(backend) << "no GL context could be created; the log above says why";
    if (backend) {
        keepLoadedLibrariesLoaded();
        backend->getGlRenderer().setKeepFramePixels(true);
    }
    return backend;
}

inline FramePixels readFrame(Renderer& renderer) {
    FramePixels frame;
    EXPECT_TRUE(renderer.readFramePixels(frame.width, frame.height, frame.rgba));
    return frame;
}

// Channels within `tolerance` of each other (filtering and 8-bit blending round).
inline ::testing::AssertionResult colorNear(const Color4B& actual, const Color4B& expected,
                                            int tolerance = 3) {
    const auto near = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b) &&
        near(actual.a, expected.a)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
           << int(actual.a) << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
           << int(expected.b) << ", " << int(expected.a) << ")";
}

} // namespace engine::test
