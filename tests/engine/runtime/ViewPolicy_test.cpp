/*
 * Checks how a frame size and a design size become a scale, a visible size and an origin. Two
 * tests work on plain values, one letting computeViewPolicy pick the policy from the shapes and
 * one passing it in; the third runs on the engine fixture because it also counts the log lines
 * that unusable frames cause. In the cases with a usable frame and design, the visible size is the
 * frame divided by the scale.
 */
#include "Engine/Runtime/ViewPolicy.h"

#include "support/EngineTest.h"

using namespace engine;

namespace {

TEST(ViewPolicy, FixedWidthUnlessTheFrameIsWiderThanTheDesign) {
    struct Case {
        Size frame;
        float scale;
        Size visible;
    };
    const Size design(640, 960);
    const Case cases[] = {
        {Size(640, 960), 1.0f, Size(640, 960)},           // exactly 2:3: fixed width
        {Size(320, 480), 0.5f, Size(640, 960)},           // smaller, still 2:3
        {Size(1080, 1920), 1.6875f, Size(640, 1137.78f)}, // taller: fixed width, more height
        {Size(1536, 2048), 2.1333f, Size(720, 960)},      // wider: fixed height, more width
        {Size(960, 960), 1.0f, Size(960, 960)},           // square window on a desktop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frame.width << "x" << c.frame.height);
        const ViewPolicy policy = computeViewPolicy(c.frame, design);
        // The expected scale is the smaller of frame width / 640 and frame height / 960, so the
        // whole design fits: 1080 × 1920 gives min(1.6875, 2) and 1536 × 2048 gives min(2.4,
        // 2.1333).
        EXPECT_NEAR(policy.scale, c.scale, 1e-3f);
        EXPECT_NEAR(policy.visibleSize.width, c.visible.width, 0.01f);
        EXPECT_NEAR(policy.visibleSize.height, c.visible.height, 0.01f);
        EXPECT_EQ(policy.visibleOrigin, ScreenPoint(0, 0));
    }
}

// A chosen policy holds whatever the frame's shape: the other side is cut or widened.
TEST(ViewPolicy, AChosenPolicyKeepsItsSideWhole) {
    const Size design(640, 960);
    const ViewPolicy wideFixedWidth =
        computeViewPolicy(Size(1536, 2048), design, ResolutionPolicy::FixedWidth);
    // 1536 / 640 = 2.4, which leaves 2048 / 2.4 = 853.33 of the design's 960 in height.
    EXPECT_NEAR(wideFixedWidth.scale, 2.4f, 1e-4f);
    EXPECT_NEAR(wideFixedWidth.visibleSize.width, 640.0f, 0.01f);
    EXPECT_NEAR(wideFixedWidth.visibleSize.height, 853.33f, 0.01f);
    const ViewPolicy tallFixedHeight =
        computeViewPolicy(Size(1080, 1920), design, ResolutionPolicy::FixedHeight);
    // 1920 / 960 = 2, which leaves 1080 / 2 = 540 of the design's 640 in width.
    EXPECT_NEAR(tallFixedHeight.scale, 2.0f, 1e-4f);
    EXPECT_NEAR(tallFixedHeight.visibleSize.width, 540.0f, 0.01f);
    EXPECT_NEAR(tallFixedHeight.visibleSize.height, 960.0f, 0.01f);
}

class ViewPolicyBadInput : public enginetest::EngineTest {};

TEST_F(ViewPolicyBadInput, AnUnusableFrameShowsTheDesignOneToOne) {
    for (const Size frame : {Size(0, 960), Size(640, -1), Size(0, 0)}) {
        const ViewPolicy policy = computeViewPolicy(frame, Size(640, 960));
        EXPECT_EQ(policy.scale, 1.0f);
        EXPECT_EQ(policy.visibleSize, Size(640, 960));
    }
    // One line for each of the three frames above, so this count has to stay ahead of the next
    // call.
    EXPECT_EQ(logLines.size(), 3u);
    // With a design of no size there is nothing to scale to, and the frame's own size is expected.
    EXPECT_EQ(computeViewPolicy(Size(640, 960), Size(0, 0)).visibleSize, Size(640, 960));
}

} // namespace
