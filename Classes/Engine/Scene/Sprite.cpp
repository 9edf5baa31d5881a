/*
 * Draws one textured or plain rectangle as a node. The ways of choosing an image, by file, frame
 * name or frame, meet in showTexture, which sets the texture, the rectangle within it and the
 * content size together. When drawn, drawState picks the texture, program, blend mode and colours,
 * and submitQuad receives the quad. Failed lookups return before any state is changed.
 */
#include "Engine/Scene/Sprite.h"

#include "Engine/Assets/TextureCache.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/QuadDrawing.h"

namespace engine {

Sprite* Sprite::create() {
    return makeObject<Sprite>();
}

Sprite* Sprite::create(const std::string& imageFile) {
    Sprite* sprite = create();
    // The result is ignored on purpose: a missing image still yields a usable sprite, which can be
    // given a texture or frame later.
    sprite->initWithFile(imageFile);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    Sprite* sprite = create();
    sprite->initWithSpriteFrameName(frameName);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    sprite->initWithSpriteFrame(frame);
    return sprite;
}

bool Sprite::init() {
    if (!Node::init()) {
        return false;
    }
    // Node's own default is (0, 0); with this, the position marks the sprite's centre.
    setAnchorPoint(ScreenPoint(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& imageFile) {
    Texture* texture = TextureCache::instance().getTexture(imageFile);
    if (!texture) {
        log("Sprite: image \"%s\" not found; the sprite stays empty", imageFile.c_str());
        return false;
    }
    // The rectangle covers the whole image, so the content size equals the texture size.
    showTexture(texture, Rect(ScreenPoint(), texture->getSize()));
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(frameName);
    if (!frame) {
        log("Sprite: no sprite frame named \"%s\"; the sprite stays empty", frameName.c_str());
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: no sprite frame given; the sprite stays empty");
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(frameName);
    if (!frame) {
        log("Sprite: no sprite frame named \"%s\"; keeping the current one", frameName.c_str());
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: null sprite frame; keeping the current one");
        return;
    }
    // The frame is kept for getSpriteFrame; drawing reads only the texture and rectangle copied
    // out of it.
    frame_ = frame;
    showTexture(frame->getTexture(), frame->getRect());
}

void Sprite::showTexture(Texture* texture, const Rect& rect) {
    texture_ = texture;
    textureRect_ = rect;
    setContentSize(rect.size);
}

// The texture and frame stay as they are, so getSpriteFrame may return a frame whose own rectangle
// differs from the one shown.
void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setProgram(const std::string& cacheName) {
    ShaderProgram* program = ShaderCache::instance().get(cacheName);
    if (!program) {
        log("Sprite: no shader program named \"%s\"; keeping the current one", cacheName.c_str());
        return;
    }
    program_ = program;
}

// The colour must go through one route only, or it could be applied twice. For a displayed colour
// of (200, 100, 50) with opacity 128, a program with a colour uniform gets (200, 100, 50, 255)
// there and (255, 255, 255, 128) in the vertices. Otherwise the vertices carry all four values and
// the uniform keeps its default.
DrawState Sprite::drawState(const Color4B& displayed, Color4B& vertexColor) const {
    DrawState state;
    state.texture = texture_.get();
    state.program = program_.get();
    state.blend = blend_;
    if (program_ && program_->usesColorUniform()) {
        state.uniformColor = Color4B(displayed.r, displayed.g, displayed.b, 255);
        vertexColor = Color4B(255, 255, 255, displayed.a);
    } else {
        vertexColor = displayed;
    }
    return state;
}

void Sprite::draw(DrawContext& context, const AffineTransform& world, const Color4B& displayed) {
    Color4B vertexColor;
    const DrawState state = drawState(displayed, vertexColor);
    // Without a texture there is no size to divide by, so the coordinates are all zero.
    const TexCoords uv = texture_ ? texCoordsFor(textureRect_, texture_->getSize()) : TexCoords{0, 0, 0, 0};
    // The quad follows the content size and the coordinates follow the texture rectangle, so a
    // content size set separately stretches the image.
    submitQuad(context, state, world, Rect(ScreenPoint(), getContentSize()), uv, vertexColor);
}

} // namespace engine
