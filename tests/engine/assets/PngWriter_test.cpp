/*
 * Checks that pixels written as a PNG come back unchanged and that bad input is refused. The first
 * test writes a file and reads it with the texture loader, so it depends on both sides agreeing on
 * row order and alpha.
 */
#include "Engine/Assets/PngWriter.h"

#include "Engine/Assets/Texture.h"
#include "assets/ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace engine {
namespace {

using test::LogCapture;
using PngWriterTest = test::PoolDrainingTest;

std::string temporaryPath(const char* name) {
    // The process id keeps test processes running at the same time from using the same file.
    return ::testing::TempDir() + "gloomhold-" + std::to_string(getpid()) + "-" + name;
}

// Written, then read back by the texture loader: rows stay top first and alpha stays straight.
TEST_F(PngWriterTest, RoundTripsRowsTopFirstWithAlpha) {
    const std::string path = temporaryPath("shot.png");
    // 3 × 2: red, green, blue over half-transparent white, clear black, grey.
    const std::vector<uint8_t> rgba = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                                       255, 255, 255, 128, 0, 0,   0, 0,   128, 128, 128, 255};
    ASSERT_TRUE(writePng(path, 3, 2, rgba));

    Texture* texture = Texture::createFromFile(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getSize(), Size(3, 2));
    std::vector<uint8_t> back;
    ASSERT_TRUE(texture->loadPixels(back));
    // Removed before the comparison, so a mismatch does not leave the file behind.
    std::remove(path.c_str());
    // Premultiplied alpha would turn the 255, 255, 255, 128 pixel into 128s, and flipped rows
    // would put it first.
    EXPECT_EQ(back, rgba);
}

TEST_F(PngWriterTest, RefusesBadInputWithALogLine) {
    struct Case {
        const char* name;
        std::string path;
        int width;
        int height;
        size_t bytes;
    };
    // 4 × 4 pixels need 64 bytes, not 15. The negative case has the 16 bytes of a 2 × 2 image, so
    // its sign is what is wrong.
    const Case cases[] = {
        {"too few bytes", temporaryPath("short.png"), 4, 4, 15},
        {"no size", temporaryPath("empty.png"), 0, 0, 0},
        {"negative size", temporaryPath("negative.png"), -2, 2, 16},
        {"folder that does not exist", "/nonexistent-folder/shot.png", 1, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so exactly one line per refusal is counted.
        LogCapture log;
        EXPECT_FALSE(writePng(c.path, c.width, c.height, std::vector<uint8_t>(c.bytes, 0)));
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.countContaining(c.path), 1);
        EXPECT_NE(access(c.path.c_str(), F_OK), 0) << "nothing written";
    }
}

} // namespace
} // namespace engine
