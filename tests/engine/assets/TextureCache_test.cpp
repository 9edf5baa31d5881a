/*
 * Checks that repeated lookups share one texture object, that the cache's own reference carries a
 * texture past a drain of the release pool, and that a failed load is tried afresh. The cache is a
 * process-wide singleton, so the fixture empties it after each test; otherwise a texture found by
 * one test would still be there for the next.
 */
#include "Engine/Assets/TextureCache.h"

#include "Engine/Assets/Assets.h"
#include "assets/ServicesTestSupport.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::fixturePath;

class TextureCacheTest : public test::SearchPathsTest {
protected:
    TextureCacheTest() : SearchPathsTest({fixturePath("sheet")}) {}
    void TearDown() override {
        TextureCache::instance().removeAll();
        SearchPathsTest::TearDown();
    }
};

TEST_F(TextureCacheTest, OneTexturePerFileWhateverTheSpelling) {
    Texture* relative = TextureCache::instance().getTexture("Tiles.png");
    ASSERT_NE(relative, nullptr);
    EXPECT_EQ(TextureCache::instance().getTexture("Tiles.png"), relative);
    EXPECT_EQ(TextureCache::instance().getTexture(fixturePath("sheet/Tiles.png")), relative);
    EXPECT_NE(TextureCache::instance().getTexture("Photo.jpg"), relative);
}

TEST_F(TextureCacheTest, KeepsItsTexturesAcrossFramesUntilRemoved) {
    Texture* texture = TextureCache::instance().getTexture("Tiles.png");
    ReleasePool::instance().drain();
    EXPECT_EQ(TextureCache::instance().getTexture("Tiles.png"), texture);
    // The one reference left after the drain is the cache's own.
    EXPECT_EQ(texture->referenceCount(), 1u);

    // A sprite still holding it keeps it alive after the cache lets go; the next lookup makes a new one.
    Ref<Texture> holder = texture;
    TextureCache::instance().removeAll();
    EXPECT_EQ(holder->referenceCount(), 1u);
    EXPECT_EQ(holder->getWidth(), 8);
    EXPECT_NE(TextureCache::instance().getTexture("Tiles.png"), holder.get());
}

TEST_F(TextureCacheTest, UnreadableFilesAreNotCached) {
    test::LogCapture capture;
    EXPECT_EQ(TextureCache::instance().getTexture("Missing.png"), nullptr);
    EXPECT_EQ(TextureCache::instance().getTexture("Missing.png"), nullptr);
    // Two lines for two lookups: a null result is not remembered, so the second call goes back to
    // the file.
    EXPECT_EQ(capture.countContaining("Missing.png"), 2);
}

} // namespace
} // namespace engine
