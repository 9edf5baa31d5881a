/*
 * Checks how an animation works out its duration and cleans up bad input, and how the shared cache
 * holds animations by name. Sprite frames are cut from one small texture that the fixture makes on
 * first use. The cache outlives a test, so it is emptied after each one.
 */
#include "Engine/Assets/Animation.h"

#include "Engine/Assets/Texture.h"
#include "assets/ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

class AnimationTest : public test::PoolDrainingTest {
protected:
    void TearDown() override {
        // Cleared before the pool is drained, so the cached animations are not carried into the
        // next test.
        AnimationCache::instance().clear();
        PoolDrainingTest::TearDown();
    }

    SpriteFrame* frame(float x) {
        if (!texture_) {
            // Four pixels of four bytes; `x` from 0 to 3 picks one of them.
            texture_ = Texture::createFromPixels(4, 1, std::vector<uint8_t>(16, 255));
        }
        return SpriteFrame::create(texture_, Rect(x, 0, 1, 1));
    }

private:
    Ref<Texture> texture_;
};

TEST_F(AnimationTest, DurationIsFramesTimesDelayTimesLoops) {
    Animation* animation = Animation::create({frame(0), frame(1), frame(2), frame(3)}, 0.1f);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.4f);
    animation->setLoops(3);
    EXPECT_FLOAT_EQ(animation->getDuration(), 1.2f);
    EXPECT_EQ(animation->getFrames().size(), 4u);
    EXPECT_EQ(animation->getFrames()[2]->getRect().origin.x, 2.0f);
}

TEST_F(AnimationTest, NonsenseTimingIsKeptSane) {
    Animation* animation = Animation::create({frame(0)}, -1.0f, 0);
    EXPECT_EQ(animation->getDelayPerUnit(), 0.0f);
    EXPECT_EQ(animation->getLoops(), 1);
    // Not a number is neither below nor above zero, so a plain check for negative values would let
    // it through.
    animation->setDelayPerUnit(std::nanf(""));
    EXPECT_EQ(animation->getDelayPerUnit(), 0.0f);
    EXPECT_EQ(animation->getDuration(), 0.0f);
}

TEST_F(AnimationTest, AMissingFrameIsSkippedWithAnAssertLine) {
    test::LogCapture capture;
    Animation* animation = Animation::create({frame(0), nullptr, frame(2)}, 0.1f);
    EXPECT_EQ(animation->getFrames().size(), 2u);
    // The one null among three frames gives one line, and the two good frames stay.
    EXPECT_EQ(capture.countContaining("[ASSERT] Animation::addSpriteFrame"), 1);
}

TEST_F(AnimationTest, CacheKeepsAnimationsByNameUntilRemoved) {
    AnimationCache& cache = AnimationCache::instance();
    Animation* walk = Animation::create({frame(0)}, 0.1f);
    cache.addAnimation(walk, "walk");
    // Drops the pool's hold on the animation, so the lookup below finds it only if the cache keeps
    // its own reference.
    ReleasePool::instance().drain();
    EXPECT_EQ(cache.getAnimation("walk"), walk);

    Animation* walkAgain = Animation::create({frame(1)}, 0.2f);
    // Adding under a used name replaces the entry; the old `walk` must not be used after this.
    cache.addAnimation(walkAgain, "walk");
    EXPECT_EQ(cache.getAnimation("walk"), walkAgain);
    EXPECT_EQ(cache.getAnimation("run"), nullptr);

    cache.addAnimation(Animation::create(), "idle");
    cache.removeAnimation("walk");
    EXPECT_EQ(cache.getAnimation("walk"), nullptr);
    EXPECT_NE(cache.getAnimation("idle"), nullptr);
    cache.clear();
    EXPECT_EQ(cache.getAnimation("idle"), nullptr);

    test::LogCapture capture;
    // A null animation is refused with one log line and leaves no entry.
    cache.addAnimation(nullptr, "broken");
    EXPECT_EQ(cache.getAnimation("broken"), nullptr);
    EXPECT_EQ(capture.lines.size(), 1u);
}

} // namespace
} // namespace engine
