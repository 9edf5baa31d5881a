#pragma once

#include "Engine/Assets/ShaderProgram.h"
#include "Engine/Assets/SpriteFrame.h"
#include "Engine/Assets/Texture.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Node.h"

#include <string>

namespace engine {

// Draws a rectangle of a texture (an image file or a sprite-sheet frame) the size of its content,
// tinted by its colour and opacity. Without a texture it draws a plain rectangle of its texture
// rect's size in its colour (the interface's coloured boxes). Anchored at its centre by default.
//
// A sprite keeps its texture (and frame) alive. Unknown frames and missing images give a valid empty
// sprite and one log line, never null.
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& imageFile);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    bool init() override;
    bool initWithFile(const std::string& imageFile);
    bool initWithSpriteFrameName(const std::string& frameName);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Shows the frame and takes its size. An unknown name or null keeps the current frame (with a
    // log line).
    void setSpriteFrame(const std::string& frameName);
    void setSpriteFrame(SpriteFrame* frame);
    // Null for image-file and plain sprites.
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    Texture* getTexture() const { return texture_.get(); }

    // The part of the texture to show, in texture pixels from its top-left corner; also the content
    // size. On a sprite without a texture: a plain rectangle of that size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }
    // A program from the shader cache; an unknown name keeps the current one (with a log line).
    void setProgram(const std::string& cacheName);
    // Null: the default program.
    void setProgram(ShaderProgram* program) { program_ = program; }
    ShaderProgram* getProgram() const { return program_.get(); }

protected:
    void draw(DrawContext& context, const AffineTransform& world, const Color4B& displayed) override;
    // The DrawState and vertex colour this sprite draws with. Programs with a colour uniform take the
    // colour there and white (with the opacity) as vertex colour.
    DrawState drawState(const Color4B& displayed, Color4B& vertexColor) const;

private:
    void showTexture(Texture* texture, const Rect& rect);

    Ref<Texture> texture_;
    Ref<SpriteFrame> frame_;
    Rect textureRect_;
    BlendMode blend_ = BlendMode::Normal;
    Ref<ShaderProgram> program_;
};

} // namespace engine
