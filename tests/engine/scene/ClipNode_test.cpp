/*
 * Draws small scenes for one step and reads back the recorded quads, to check that a clip
 * rectangle reaches the renderer in world coordinates, ends with its node's subtree and narrows
 * when clip nodes are nested. The tree has to be complete before the step, because the quads and
 * the culling count describe the frame just drawn.
 */
#include "Engine/Scene/ClipNode.h"
#include "Engine/Scene/Sprite.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class ClipNodeTest : public enginetest::EngineTest {
protected:
    Sprite* box(const ScreenPoint& at) {
        Sprite* sprite = Sprite::create();
        // No texture is set; the rectangle gives the box its 10 × 10 size.
        sprite->setTextureRect(Rect(0, 0, 10, 10));
        sprite->setPosition(at);
        return sprite;
    }
};

TEST_F(ClipNodeTest, ChildrenAreClippedToTheWorldRectangleAndWhollyOutsideOnesCulled) {
    Scene* scene = runScene();
    Node* holder = Node::create();
    holder->setPosition(ScreenPoint(100, 200));
    scene->addChild(holder);
    ClipNode* clip = ClipNode::create();
    clip->setPosition(ScreenPoint(10, 10));
    clip->setClipRect(Rect(0, 0, 50, 40));
    holder->addChild(clip);
    clip->addChild(box(ScreenPoint(25, 20)));  // inside
    // Lands at world x = 310, while the clip spans 110 to 160, so it is the one quad counted as
    // culled below.
    clip->addChild(box(ScreenPoint(200, 20))); // outside the clip, inside the screen
    scene->addChild(box(ScreenPoint(300, 300)));
    runtime().step(0.0);
    const auto& quads = renderer().lastFrameQuads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_TRUE(quads[0].clipped);
    // The clip's origin is the sum of the parents' offsets: 100 + 10 and 200 + 10.
    EXPECT_EQ(quads[0].clip, Rect(110, 210, 50, 40));
    EXPECT_FALSE(quads[1].clipped) << "the clip ends with its subtree";
    EXPECT_EQ(runtime().getFrameStats().quadsCulled, 1);
}

TEST_F(ClipNodeTest, NestedClipsIntersectAndDefaultToTheContentRectangle) {
    Scene* scene = runScene();
    ClipNode* outer = ClipNode::create();
    // No clip rectangle is set here, so the content size stands in for it: 0 to 100 both ways.
    outer->setContentSize(Size(100, 100));
    scene->addChild(outer);
    ClipNode* inner = ClipNode::create();
    inner->setPosition(ScreenPoint(50, 50));
    inner->setClipRect(Rect(0, 0, 100, 100));
    outer->addChild(inner);
    inner->addChild(box(ScreenPoint(20, 20)));
    runtime().step(0.0);
    ASSERT_EQ(renderer().lastFrameQuads().size(), 1u);
    // The inner clip covers 50 to 150 and the outer one 0 to 100; what they share is 50 to 100.
    EXPECT_EQ(renderer().lastFrameQuads()[0].clip, Rect(50, 50, 50, 50));
}

} // namespace
