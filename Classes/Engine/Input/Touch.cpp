/*
 * Tracks one finger's locations; all three start equal, so the first delta is zero.
 */
#include "Engine/Input/Touch.h"

namespace engine {

Touch* Touch::create(const ScreenPoint& start) {
    return makeObject<Touch>(start);
}

bool Touch::init(const ScreenPoint& start) {
    location_ = start;
    previous_ = start;
    start_ = start;
    return true;
}

void Touch::moveTo(const ScreenPoint& location) {
    // Saved before the overwrite, or getDelta() would be zero.
    previous_ = location_;
    location_ = location;
}

} // namespace engine
