/*
 * Follows a texture from creation, by file or by raw pixels, through decoding to its destruction.
 * Creating one from a file needs only a readable header, so damage further on shows up in
 * loadPixels, which returns false and logs a line. Most tests therefore create first, then count
 * log lines around the decode. The textures come back as plain pointers that the release pool will
 * let go of, so a test that wants one to outlive a drain has to retain it.
 */
#include "Engine/Assets/Texture.h"

#include "Engine/Assets/Assets.h"
#include "assets/ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>

namespace engine {
namespace {

using test::fixturePath;
using test::LogCapture;

class TextureTest : public test::SearchPathsTest {
protected:
    TextureTest() : SearchPathsTest({fixturePath("sheet")}) {}
    void TearDown() override {
        // A hook set by a test captures that test's locals by reference, so it has to be gone
        // before another texture dies.
        Texture::setDestroyHook({});
        SearchPathsTest::TearDown();
    }
};

std::array<uint8_t, 4> pixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    // Rows follow each other without padding, four bytes a pixel: x 7, y 3 at width 8 gives (3 * 8
    // + 7) * 4 = 124, the start of the last pixel of an 8 by 4 image. There is no bounds check, so
    // callers confirm the buffer's size first.
    const size_t at = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

TEST_F(TextureTest, SizeComesFromTheHeaderAlone) {
    // Truncated.png has an intact header and broken image data: knowing its size proves nothing was
    // decoded, and decoding it later fails cleanly.
    struct Case {
        const char* file;
        int width, height;
    };
    for (const Case& c : {Case{"Tiles.png", 8, 4}, Case{"Truncated.png", 8, 4}, Case{"Photo.jpg", 5, 3}}) {
        Texture* texture = Texture::createFromFile(c.file);
        ASSERT_NE(texture, nullptr) << c.file;
        EXPECT_EQ(texture->getWidth(), c.width) << c.file;
        EXPECT_EQ(texture->getHeight(), c.height) << c.file;
        EXPECT_EQ(texture->getSize(), Size(c.width, c.height)) << c.file;
        // The short name was looked up in the search path, and the texture keeps the full path it
        // was found under.
        EXPECT_EQ(texture->getPath(), fixturePath("sheet") + "/" + c.file);
    }
    LogCapture capture;
    std::vector<uint8_t> pixels;
    EXPECT_FALSE(Texture::createFromFile("Truncated.png")->loadPixels(pixels));
    EXPECT_EQ(capture.countContaining("cannot decode"), 1);
}

TEST_F(TextureTest, MissingOrNonImageFilesGiveNullAndALogLine) {
    // Each name is counted separately, so a failure that logs twice cannot hide one that logs
    // nothing.
    LogCapture capture;
    EXPECT_EQ(Texture::createFromFile("NoSuchImage.png"), nullptr);
    EXPECT_EQ(Texture::createFromFile("NotAnImage.png"), nullptr);
    EXPECT_EQ(Texture::createFromFile("Tiles.plist"), nullptr);
    EXPECT_EQ(capture.countContaining("NoSuchImage.png"), 1);
    EXPECT_EQ(capture.countContaining("NotAnImage.png"), 1);
    EXPECT_EQ(capture.countContaining("Tiles.plist"), 1);
}

// A damaged file whose header says JPEG and whose body holds "<svg" (found by fuzzing): decoded as the
// JPEG it claims to be, it fails cleanly; guessed at, it went to the SVG parser, which leaked.
TEST_F(TextureTest, AFileIsDecodedAsTheFormatItsHeaderNames) {
    Texture* texture = Texture::createFromFile("SvgInsideAJpeg.jpg");
    ASSERT_NE(texture, nullptr);
    LogCapture capture;
    std::vector<uint8_t> rgba;
    EXPECT_FALSE(texture->loadPixels(rgba));
    EXPECT_EQ(capture.countContaining("cannot decode"), 1);
    // The vector from the failed load is used again: a good load has to leave exactly 5 * 3 * 4 =
    // 60 bytes in it.
    ASSERT_TRUE(Texture::createFromFile("Photo.jpg")->loadPixels(rgba));
    EXPECT_EQ(rgba.size(), 5u * 3u * 4u);
}

// Headers intact, image data cut off: the size is known, the pixels are refused with one log line.
TEST_F(TextureTest, AFileCutShortIsRefusedWhenDecoded) {
    const std::vector<uint8_t> photo = Assets::instance().readBytes("Photo.jpg");
    const std::vector<uint8_t> tiles = Assets::instance().readBytes("Tiles.png");
    // The cuts below are only meaningful on files long enough for half of one to keep its header;
    // without it creation would already return null.
    ASSERT_GT(photo.size(), 200u);
    ASSERT_GT(tiles.size(), 60u);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // Two bytes are the length of JPEG's end marker and twelve that of PNG's empty IEND chunk, so
    // the "no-end" files lack just their terminator, while the halves lose image data as well.
    const Case cases[] = {
        {"half.jpg", std::vector<uint8_t>(photo.begin(), photo.begin() + photo.size() / 2)},
        {"no-end.jpg", std::vector<uint8_t>(photo.begin(), photo.end() - 2)},
        {"half.png", std::vector<uint8_t>(tiles.begin(), tiles.begin() + tiles.size() / 2)},
        {"no-end.png", std::vector<uint8_t>(tiles.begin(), tiles.end() - 12)},
    };
    test::TemporaryFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.write(c.name, c.bytes);
        Texture* texture = Texture::createFromFile(path);
        ASSERT_NE(texture, nullptr);
        // Made anew for each file and only after creation, so the counts cover this one decode.
        LogCapture capture;
        std::vector<uint8_t> rgba;
        EXPECT_FALSE(texture->loadPixels(rgba));
        EXPECT_EQ(capture.countContaining("cannot decode"), 1);
        // The total is checked too, so that a decoder's own messages cannot add lines beside the
        // texture's.
        EXPECT_EQ(capture.lines.size(), 1u);
    }
}

TEST_F(TextureTest, DecodesToStraightAlphaRgbaTopRowFirst) {
    Texture* texture = Texture::createFromFile("Tiles.png");
    ASSERT_NE(texture, nullptr);
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(texture->loadPixels(rgba));
    ASSERT_EQ(rgba.size(), 8u * 4u * 4u);
    using Pixel = std::array<uint8_t, 4>;
    EXPECT_EQ(pixelAt(rgba, 8, 0, 0), (Pixel{0, 0, 255, 255})); // the one blue pixel, top left
    EXPECT_EQ(pixelAt(rgba, 8, 1, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(rgba, 8, 0, 3), (Pixel{255, 0, 0, 255})); // bottom left is red, not blue
    // Premultiplied, the green would be 255 * 128 / 255 = 128.
    EXPECT_EQ(pixelAt(rgba, 8, 7, 3), (Pixel{0, 255, 0, 128})); // not premultiplied: green stays 255
}

TEST_F(TextureTest, PixelTexturesKeepTheirPixelsUntilDropped) {
    const std::vector<uint8_t> source = {1, 2, 3, 4, 5, 6, 7, 8};
    Texture* texture = Texture::createFromPixels(2, 1, source);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getSize(), Size(2, 1));
    EXPECT_EQ(texture->getPath(), "");
    std::vector<uint8_t> out;
    ASSERT_TRUE(texture->loadPixels(out));
    EXPECT_EQ(out, source);

    // With no path there is no file to read again, so once the pixels are dropped a load can only
    // fail.
    texture->dropPixels();
    LogCapture capture;
    EXPECT_FALSE(texture->loadPixels(out));
    EXPECT_EQ(capture.lines.size(), 1u);
}

TEST_F(TextureTest, PixelsThatDoNotMatchTheSizeAreRefused) {
    LogCapture capture;
    // 2 by 2 needs 16 bytes, and this is one short.
    EXPECT_EQ(Texture::createFromPixels(2, 2, std::vector<uint8_t>(15)), nullptr);
    EXPECT_EQ(Texture::createFromPixels(0, 4, {}), nullptr);
    // -1 * -1 * 4 is 4, which matches the byte count, so the sign of each side has to be checked
    // as well as the product. The empty 0 by 4 case above matches its count in the same way.
    EXPECT_EQ(Texture::createFromPixels(-1, -1, std::vector<uint8_t>(4)), nullptr);
    EXPECT_EQ(capture.lines.size(), 3u);
}

TEST_F(TextureTest, DestroyHookHearsOfEveryTextureThatDies) {
    std::vector<const Texture*> destroyed;
    Texture::setDestroyHook([&](Texture& texture) { destroyed.push_back(&texture); });
    Texture* fromFile = Texture::createFromFile("Tiles.png");
    Texture* fromPixels = Texture::createFromPixels(1, 1, {0, 0, 0, 0});
    // The extra reference carries this texture through the drain, while the other one loses its
    // only reference there.
    fromFile->retain();
    ReleasePool::instance().drain();
    EXPECT_EQ(destroyed, (std::vector<const Texture*>{fromPixels}));
    fromFile->release();
    // The last release destroys at once, without another drain. The pointers are only compared
    // here, since both objects are gone.
    EXPECT_EQ(destroyed, (std::vector<const Texture*>{fromPixels, fromFile}));
}

} // namespace
} // namespace engine
