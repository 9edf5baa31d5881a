#pragma once

#include "Engine/Scene/Node.h"

namespace engine {

// Draws its children only inside a rectangle of its own space (the renderer clips to it). Without a
// rectangle set, it clips to its content rectangle. Nested clips intersect.
class ClipNode : public Node {
public:
    static ClipNode* create();

    void setClipRect(const Rect& local);
    Rect getClipRect() const;

    void visit(DrawContext& context, const AffineTransform& parentToWorld, const Color4B& inherited) override;

private:
    Rect clip_;
    bool hasClip_ = false;
};

} // namespace engine
