/*
 * Writes small images with writePng and looks at what reaches the disk. A good image is read back
 * through SDL_image and compared byte by byte; a bad request must return false, log one line with
 * the path and leave no file.
 */
#include "Engine/Runtime/SdlPngWriter.h"
#include "LogCapture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace engine::test {
namespace {

std::string temporaryPath(const char* name) {
    // The process id keeps runs at the same time from sharing a file.
    return ::testing::TempDir() + "gloomhold-" + std::to_string(getpid()) + "-" + name;
}

TEST(SdlPngWriter, WritesRowsTopFirstWithAlpha) {
    const std::string path = temporaryPath("shot.png");
    // 2 × 2: red, green over blue, half-transparent white.
    const std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    ASSERT_TRUE(writePng(path, 2, 2, rgba));

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loader chooses the surface's format; RGBA32 puts the bytes in the order red, green,
    // blue, alpha on every machine.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(converted, nullptr);
    ASSERT_EQ(converted->w, 2);
    ASSERT_EQ(converted->h, 2);
    std::vector<uint8_t> back;
    for (int row = 0; row < 2; ++row) {
        // Rows may be padded, so each starts at a multiple of pitch and only its 2 × 4 = 8 pixel
        // bytes are copied.
        const auto* line = static_cast<const uint8_t*>(converted->pixels) + row * converted->pitch;
        back.insert(back.end(), line, line + 8);
    }
    SDL_FreeSurface(converted);
    std::remove(path.c_str());
    EXPECT_EQ(back, rgba);
}

TEST(SdlPngWriter, RefusesBadInputWithALogLine) {
    struct Case {
        const char* name;
        std::string path;
        int width;
        int height;
        size_t bytes;
    };
    // A 4 × 4 image needs 64 bytes, so 15 are too few. For 0 × 0 a count of 0 does match, so the
    // size itself must be refused. The last case has valid pixels and fails only on its folder.
    const Case cases[] = {
        {"too few bytes", temporaryPath("short.png"), 4, 4, 15},
        {"no size", temporaryPath("empty.png"), 0, 0, 0},
        {"negative size", temporaryPath("negative.png"), -2, 2, 16},
        {"folder that does not exist", "/nonexistent-folder/shot.png", 1, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_FALSE(writePng(c.path, c.width, c.height, std::vector<uint8_t>(c.bytes, 0)));
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.countContaining(c.path), 1);
        EXPECT_NE(access(c.path.c_str(), F_OK), 0) << "nothing written";
    }
}

} // namespace
} // namespace engine::test
