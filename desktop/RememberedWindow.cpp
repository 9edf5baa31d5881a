/*
 * Carries the window's size and place from one run to the next under four integer keys of the
 * KeyValueStore. On recall the size is checked first; without a usable one the position is not
 * looked at.
 */
#include "RememberedWindow.h"

#include "Engine/Core/Log.h"
#include "Engine/Storage/KeyValueStore.h"

#include <climits>

namespace desktop {
namespace {

constexpr const char* kX = "WindowX";
constexpr const char* kY = "WindowY";
constexpr const char* kWidth = "WindowWidth";
constexpr const char* kHeight = "WindowHeight";
// The command line's own bound: larger than any screen.
constexpr int kMaxSide = 16384;
// Stored when nothing was: no position is this far off.
constexpr int kNone = INT_MIN;

bool isWindowSide(int side) {
    return side >= 1 && side <= kMaxSide;
}

} // namespace

void recallWindow(engine::SdlWindowOptions& window) {
    const engine::KeyValueStore& store = engine::KeyValueStore::instance();
    const int width = store.getInteger(kWidth, kNone);
    const int height = store.getInteger(kHeight, kNone);
    // Only when both are missing is this quiet. With just one stored, the other is kNone, which is
    // negative, so the check below turns it down and logs it.
    if (width == kNone && height == kNone) {
        return; // the first run
    }
    if (!isWindowSide(width) || !isWindowSide(height)) {
        engine::log("Window: the remembered size %d x %d is no window's; opening %d x %d", width, height,
                    window.width, window.height);
        return;
    }
    window.width = width;
    window.height = height;
    const int x = store.getInteger(kX, kNone);
    const int y = store.getInteger(kY, kNone);
    // x and y are copied even when one is missing, and `positioned` says whether they count: with
    // x 100 and no y it is false.
    window.positioned = x != kNone && y != kNone;
    window.x = x;
    window.y = y;
}

// Stores the values as given; the size is only checked when it is recalled.
void rememberWindow(const engine::SdlWindowPlace& place) {
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    store.setInteger(kX, place.x);
    store.setInteger(kY, place.y);
    store.setInteger(kWidth, place.width);
    store.setInteger(kHeight, place.height);
}

} // namespace desktop
