/*
 * Checks how fingers and the mouse are turned into one stream of touch events with a single touch
 * at a time. Calls to the WebPointer append to the shared list out, which expectEvents() compares
 * as a whole and then empties, so a call that must be ignored is proved by the absence of an
 * event. Positions come out multiplied by the pixel ratio.
 */
#include "Engine/Backends/Web/WebPointer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::PlatformEvent;
using Kind = PlatformEvent::Kind;

class WebPointerTest : public ::testing::Test {
protected:
    void expectEvents(const std::vector<std::pair<Kind, engine::ScreenPoint>>& expected) {
        // A wrong count leaves this helper before the loop can index past the end of out.
        ASSERT_EQ(out.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(out[i].kind, expected[i].first) << i;
            EXPECT_FLOAT_EQ(out[i].pixel.x, expected[i].second.x) << i;
            EXPECT_FLOAT_EQ(out[i].pixel.y, expected[i].second.y) << i;
        }
        out.clear();
    }

    engine::WebPointer pointer;
    std::vector<PlatformEvent> out;
};

TEST_F(WebPointerTest, TheFirstFingerIsTheTouchAndOthersAreIgnoredUntilItLifts) {
    // At a ratio of 2 the press at (10, 20) is reported at (20, 40).
    pointer.setPixelRatio(2.0);
    pointer.fingerDown(7, 10, 20, out);
    pointer.fingerDown(8, 50, 50, out); // a second finger
    pointer.fingerMoved(8, 60, 60, out);
    pointer.fingerMoved(7, 11, 21, out);
    pointer.fingerUp(8, 60, 60, out);
    EXPECT_TRUE(pointer.isDown());
    pointer.fingerUp(7, 12, 22, out);
    expectEvents({{Kind::TouchBegan, {20, 40}}, {Kind::TouchMoved, {22, 42}}, {Kind::TouchEnded, {24, 44}}});
    EXPECT_FALSE(pointer.isDown());
    // The second finger, still down, does not become the touch; the next new one does.
    pointer.fingerMoved(8, 70, 70, out);
    pointer.fingerDown(9, 5, 5, out);
    expectEvents({{Kind::TouchBegan, {10, 10}}});
}

TEST_F(WebPointerTest, TheMouseCountsOnlyWhileItsButtonIsDownAndNoFingerIs) {
    pointer.mouseMoved(1, 1, out); // hovering is no touch
    pointer.mouseUp(1, 1, out);
    pointer.mouseDown(3, 4, out);
    pointer.mouseDown(9, 9, out); // another button's press while held
    pointer.mouseMoved(5, 6, out);
    pointer.mouseUp(7, 8, out);
    expectEvents({{Kind::TouchBegan, {3, 4}}, {Kind::TouchMoved, {5, 6}}, {Kind::TouchEnded, {7, 8}}});
    // This finger stays down to the end of the test, so the mouse calls after it add nothing.
    pointer.fingerDown(1, 2, 2, out);
    pointer.mouseDown(3, 3, out);
    pointer.mouseMoved(4, 4, out);
    expectEvents({{Kind::TouchBegan, {2, 2}}});
}

TEST_F(WebPointerTest, AFingerTakesOverFromAHeldButton) {
    pointer.mouseDown(3, 4, out);
    pointer.fingerDown(1, 10, 10, out);
    // The button's touch was already ended by the finger, so its release gives no event. The
    // cancel comes before the new begin, which keeps two touches from overlapping.
    pointer.mouseUp(3, 4, out);
    expectEvents({{Kind::TouchBegan, {3, 4}}, {Kind::TouchCancelled, {3, 4}}, {Kind::TouchBegan, {10, 10}}});
}

TEST_F(WebPointerTest, CancellingEndsTheTouchWhereItLastWasAndOnlyOnce) {
    pointer.fingerDown(1, 10, 10, out);
    pointer.fingerMoved(1, 12, 14, out);
    pointer.fingerCancelled(2, out); // not the touch
    // A cancelled finger brings no position, so the last one it moved to, (12, 14), is reported.
    pointer.fingerCancelled(1, out);
    // No touch is left, so neither this nor the late lift of the finger adds an event.
    pointer.cancel(out);
    pointer.fingerUp(1, 12, 14, out);
    expectEvents(
        {{Kind::TouchBegan, {10, 10}}, {Kind::TouchMoved, {12, 14}}, {Kind::TouchCancelled, {12, 14}}});
    pointer.mouseDown(1, 1, out);
    pointer.cancel(out);
    pointer.mouseUp(1, 1, out);
    expectEvents({{Kind::TouchBegan, {1, 1}}, {Kind::TouchCancelled, {1, 1}}});
}

// Used as given, a ratio of 0 would put the touch at (0, 0) and -1 would put it at (-10, -20).
TEST_F(WebPointerTest, ARatioOfZeroOrLessCountsAsOne) {
    for (double ratio : {0.0, -1.0}) {
        pointer.setPixelRatio(ratio);
        pointer.fingerDown(1, 10, 20, out);
        pointer.fingerUp(1, 10, 20, out);
        expectEvents({{Kind::TouchBegan, {10, 20}}, {Kind::TouchEnded, {10, 20}}});
    }
}

} // namespace
