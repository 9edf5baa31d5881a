/*
 * Creates autoreleased frames that hold a reference to their texture; the rectangle is stored
 * unchecked, and a null texture gives null.
 */
#include "Engine/Assets/SpriteFrame.h"

#include "Engine/Core/Log.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
    if (!texture) {
        logAssert("SpriteFrame::create", "no texture");
        return nullptr;
    }
    SpriteFrame* frame = new SpriteFrame();
    frame->texture_ = texture;
    frame->rect_ = rect;
    frame->autorelease();
    return frame;
}

} // namespace engine
