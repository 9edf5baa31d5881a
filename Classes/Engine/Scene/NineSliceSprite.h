#pragma once

#include "Engine/Scene/Sprite.h"

namespace engine {

// A frame cut into a 3 × 3 grid by its centre rectangle: corners keep their size, edges stretch along
// their length and the centre stretches both ways to fill the content size. When the content is
// smaller than the corners, the corners shrink in proportion.
class NineSliceSprite : public Sprite {
public:
    // `centre` is in frame pixels from the frame's top-left corner. An unknown frame gives an empty
    // sprite (one log line); a centre outside the frame is clamped into it (one log line).
    static NineSliceSprite* createWithSpriteFrameName(const std::string& frameName, const Rect& centre);

    void setCentreRect(const Rect& centre);
    const Rect& getCentreRect() const { return centre_; }

protected:
    void draw(DrawContext& context, const AffineTransform& world, const Color4B& displayed) override;

private:
    Rect centre_;
};

} // namespace engine
