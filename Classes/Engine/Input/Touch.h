#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Types.h"

namespace engine {

// The one finger on the screen, in world design points (origin bottom left of the visible area).
class Touch : public Object {
public:
    static Touch* create(const ScreenPoint& start);
    bool init(const ScreenPoint& start);

    const ScreenPoint& getLocation() const { return location_; }
    const ScreenPoint& getPreviousLocation() const { return previous_; }
    const ScreenPoint& getStartLocation() const { return start_; }
    // Movement since the previous report.
    ScreenPoint getDelta() const { return location_ - previous_; }

    // The previous location becomes the old current one.
    void moveTo(const ScreenPoint& location);

private:
    ScreenPoint location_;
    ScreenPoint previous_;
    ScreenPoint start_;
};

} // namespace engine
