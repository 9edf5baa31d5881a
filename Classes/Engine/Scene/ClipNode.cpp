/*
 * Clips a subtree by pushing its rectangle, in world space, onto the renderer around the ordinary
 * node visit and narrowing the context's visible area for the same span.
 */
#include "Engine/Scene/ClipNode.h"

#include "Engine/Render/Renderer.h"
#include "Engine/Scene/DrawContext.h"

namespace engine {

ClipNode* ClipNode::create() {
    return makeObject<ClipNode>();
}

void ClipNode::setClipRect(const Rect& local) {
    clip_ = local;
    hasClip_ = true;
}

Rect ClipNode::getClipRect() const {
    // Read at each call, so the default clip follows later changes of the content size.
    return hasClip_ ? clip_ : Rect(ScreenPoint(), getContentSize());
}

void ClipNode::visit(DrawContext& context, const AffineTransform& parentToWorld, const Color4B& inherited) {
    if (!isVisible()) {
        return;
    }
    const AffineTransform world = parentToWorld.concat(getNodeToParentTransform());
    const Rect worldClip = world.apply(getClipRect());
    // Nothing inside can show beyond the clip, so quads outside it are culled too.
    const Rect outerVisible = context.visibleArea;
    context.visibleArea = outerVisible.intersection(worldClip);
    context.renderer.pushClip(worldClip);
    Node::visit(context, parentToWorld, inherited);
    context.renderer.popClip();
    // The context is shared with whatever is drawn next, which must be culled against the old area
    // again.
    context.visibleArea = outerVisible;
}

} // namespace engine
