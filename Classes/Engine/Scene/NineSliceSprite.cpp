#include "Engine/Scene/NineSliceSprite.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/QuadDrawing.h"

#include <algorithm>

namespace engine {

namespace {
// Splits `length` into the three spans of one axis: the fixed ends and the stretched middle.
void spans(float length, float startEdge, float endEdge, float out[4]) {
    const float edges = startEdge + endEdge;
    const float shrink = edges > length && edges > 0.0f ? length / edges : 1.0f;
    out[0] = 0.0f;
    out[1] = startEdge * shrink;
    out[2] = length - endEdge * shrink;
    out[3] = length;
}
} // namespace

NineSliceSprite* NineSliceSprite::createWithSpriteFrameName(const std::string& frameName,
                                                            const Rect& centre) {
    NineSliceSprite* sprite = makeObject<NineSliceSprite>();
    sprite->initWithSpriteFrameName(frameName);
    sprite->setCentreRect(centre);
    return sprite;
}

void NineSliceSprite::setCentreRect(const Rect& centre) {
    const Size frame = getTextureRect().size;
    const Rect clamped = Rect(ScreenPoint(), frame).intersection(centre);
    if (getSpriteFrame() && clamped != centre) {
        log("NineSliceSprite: centre %g,%g %gx%g lies outside the %gx%g frame; clamped", centre.origin.x,
            centre.origin.y, centre.size.width, centre.size.height, frame.width, frame.height);
    }
    centre_ = clamped;
}

void NineSliceSprite::draw(DrawContext& context, const AffineTransform& world, const Color4B& displayed) {
    Texture* texture = getTexture();
    if (!texture) {
        return;
    }
    Color4B vertexColor;
    const DrawState state = drawState(displayed, vertexColor);
    const Rect& frame = getTextureRect();
    const Size& size = getContentSize();

    // Texture pixels: columns left → right, rows top → bottom.
    const float columns[4] = {frame.minX(), frame.minX() + centre_.minX(), frame.minX() + centre_.maxX(),
                              frame.maxX()};
    const float rows[4] = {frame.minY(), frame.minY() + centre_.minY(), frame.minY() + centre_.maxY(),
                           frame.maxY()};
    // Local points: x left → right, y bottom → top (so row 0 of the texture is the top band).
    float xs[4];
    float ys[4];
    spans(size.width, centre_.minX(), frame.size.width - centre_.maxX(), xs);
    spans(size.height, frame.size.height - centre_.maxY(), centre_.minY(), ys);

    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect pixels(columns[column], rows[row], columns[column + 1] - columns[column],
                              rows[row + 1] - rows[row]);
            const int band = 2 - row; // texture row 0 is the top band in local space
            const Rect local(xs[column], ys[band], xs[column + 1] - xs[column], ys[band + 1] - ys[band]);
            submitQuad(context, state, world, local, texCoordsFor(pixels, texture->getSize()), vertexColor);
        }
    }
}

} // namespace engine
