/*
 * Checks the free helper functions for screen positions, hit tests, node lookup and class-checked
 * casts against real engine nodes. The fixture resets the shared runtime around each test, so a
 * test begins with no running scene. Lookup by name searches the running scene, so those tests
 * first expect null, then call runScene and build a small tree under the scene it returns. The
 * position and cast tests need no scene and use loose nodes.
 */
#include "Game/GameFunctions.h"

#include "Engine/Input/Touch.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Sprite.h"
#include "Game/Object/GameManager.h"

#include <gtest/gtest.h>

namespace {

// A fresh headless runtime with nothing running.
class GameFunctionsTest : public ::testing::Test {
protected:
    // Resetting both before and after keeps a scene from leaking in or out; the "no running scene"
    // checks rely on this.
    void SetUp() override { engine::Runtime::instance().reset(); }
    void TearDown() override { engine::Runtime::instance().reset(); }

    // The scene counts as running as soon as this returns: lookups work without a frame being
    // stepped.
    engine::Scene* runScene() {
        engine::Scene* scene = engine::Scene::create();
        engine::Runtime::instance().runWithScene(scene);
        return scene;
    }
};

// Returns the new child so that calls can be nested to build a deeper branch in one expression.
engine::Node* namedNode(engine::Node* parent, const std::string& name) {
    engine::Node* node = engine::Node::create();
    node->setName(name);
    parent->addChild(node);
    return node;
}

} // namespace

TEST_F(GameFunctionsTest, CalcPositionAddsTheOffsetToAnAnchorOfTheContent) {
    engine::Node* panel = engine::Node::create();
    panel->setContentSize(engine::Size(200.0f, 100.0f));
    const engine::ScreenPoint offset(-10.0f, 5.0f);
    // The origin is the bottom left with y pointing up. On a 200 by 100 panel Center is (100, 50),
    // and adding the offset (-10, 5) gives (90, 55); TopLeft is (0, 100) and gives (-10, 105). The
    // offset is added as it is, whichever anchor is used, and never mirrored for the right or top
    // side.
    const std::pair<eOriginPositionType, engine::ScreenPoint> cases[] = {
        {eOriginPositionType::TopLeft, {-10.0f, 105.0f}},
        {eOriginPositionType::TopCenter, {90.0f, 105.0f}},
        {eOriginPositionType::TopRight, {190.0f, 105.0f}},
        {eOriginPositionType::CenterLeft, {-10.0f, 55.0f}},
        {eOriginPositionType::Center, {90.0f, 55.0f}},
        {eOriginPositionType::CenterRight, {190.0f, 55.0f}},
        {eOriginPositionType::BottomLeft, {-10.0f, 5.0f}},
        {eOriginPositionType::BottomCenter, {90.0f, 5.0f}},
        {eOriginPositionType::BottomRight, {190.0f, 5.0f}},
    };
    for (const auto& [type, expected] : cases) {
        // The cast is there because a scoped enum cannot be written to a stream directly.
        EXPECT_EQ(CalcPosition(offset, panel, type), expected) << static_cast<int>(type);
    }
}

TEST_F(GameFunctionsTest, CalcPositionWithoutANodeUsesTheVisibleScreen) {
    const engine::Size visible = GetVisibleSize();
    EXPECT_EQ(CalcPosition(engine::ScreenPoint(), nullptr, eOriginPositionType::TopRight),
              engine::ScreenPoint(visible.width, visible.height));
    // Without a node the visible screen takes the place of the content size, so -40 means 40
    // points below its top edge.
    EXPECT_EQ(CalcPosition(engine::ScreenPoint(0.0f, -40.0f), nullptr, eOriginPositionType::TopCenter),
              engine::ScreenPoint(visible.width / 2.0f, visible.height - 40.0f));
}

TEST_F(GameFunctionsTest, ScreenSizes) {
    EXPECT_EQ(GetViewSize(), engine::Size(640.0f, 960.0f));
    EXPECT_EQ(GetVisibleSize(), engine::Runtime::instance().getVisibleSize());
}

TEST_F(GameFunctionsTest, NodeHitTestUsesTheNodesBoxInWorldSpace) {
    engine::Scene* scene = runScene();
    engine::Node* layer = engine::Node::create();
    layer->setPosition(100.0f, 200.0f);
    scene->addChild(layer);
    engine::Node* button = engine::Node::create();
    button->setContentSize(engine::Size(50.0f, 40.0f));
    button->setPosition(10.0f, 20.0f);
    layer->addChild(button);

    // The button's lower left corner is at (100 + 10, 200 + 20) = (110, 220) and its upper right
    // at (160, 260). Both corners hit, so the edges belong to the box. (30, 40) lies inside the
    // box as seen from the layer but not in the world, so it fails if the parent's position is
    // ignored.
    const std::pair<engine::ScreenPoint, bool> cases[] = {
        {{130.0f, 240.0f}, true},  {{110.0f, 220.0f}, true},  {{160.0f, 260.0f}, true},
        {{109.0f, 240.0f}, false}, {{130.0f, 261.0f}, false}, {{30.0f, 40.0f}, false},
    };
    for (const auto& [location, hit] : cases) {
        const engine::Touch* touch = engine::Touch::create(location);
        EXPECT_EQ(NodeHitTest(button, touch), hit) << location.x << "," << location.y;
    }
    // A null node or a null touch is a miss, not an error.
    EXPECT_FALSE(NodeHitTest(nullptr, engine::Touch::create(engine::ScreenPoint())));
    EXPECT_FALSE(NodeHitTest(button, nullptr));
}

TEST_F(GameFunctionsTest, CreateBorderIsAPlainRectangleOfTheColour) {
    const engine::Sprite* border = CreateBorder(engine::Size(120.0f, 8.0f), engine::Color3B(9, 175, 168));
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->getTextureRect(), engine::Rect(0.0f, 0.0f, 120.0f, 8.0f));
    EXPECT_EQ(border->getContentSize(), engine::Size(120.0f, 8.0f));
    EXPECT_EQ(border->getColor(), engine::Color3B(9, 175, 168));
    // There is no image behind the border: its size comes from the texture rectangle and its look
    // from the colour alone.
    EXPECT_EQ(border->getTexture(), nullptr);
}

TEST_F(GameFunctionsTest, IsPlayerIndexOnlyForZero) {
    EXPECT_TRUE(IsPlayerIndex(0));
    for (int index : {1, 2, -1, 100}) {
        EXPECT_FALSE(IsPlayerIndex(index)) << index;
    }
}

TEST_F(GameFunctionsTest, GetNodePrefersDirectChildrenThenSearchesDepthFirst) {
    EXPECT_EQ(GetNode("Anything"), nullptr) << "no running scene";

    engine::Scene* scene = runScene();
    engine::Node* first = namedNode(scene, "First");
    // This Target is three levels down while the one under Second is only two. A level-by-level
    // search would return the shallower one, so getting this one proves that a branch is searched
    // to its end before the next begins.
    engine::Node* deepInFirst = namedNode(namedNode(first, "Inner"), "Target");
    engine::Node* second = namedNode(scene, "Second");
    namedNode(second, "Target");
    EXPECT_EQ(GetNode("Target"), deepInFirst) << "the first child's subtree is searched first";

    // Added last, yet it wins: the scene's direct children are compared first, before any branch
    // is entered.
    engine::Node* direct = namedNode(scene, "Target");
    EXPECT_EQ(GetNode("Target"), direct) << "a direct child of the scene wins";
    EXPECT_EQ(GetNode("Second"), second);
    EXPECT_EQ(GetNode("Missing"), nullptr);
}

TEST_F(GameFunctionsTest, GetGameManagerFindsOnlyAGameManager) {
    EXPECT_EQ(GetGameManager(), nullptr) << "no running scene";

    engine::Scene* scene = runScene();
    // The right name on the wrong class must give null and not a pointer to some other type.
    engine::Node* impostor = namedNode(scene, "GameManager");
    EXPECT_EQ(GetGameManager(), nullptr) << "a plain node of that name is not a game manager";

    // The plain node goes first, so that only one node bears the name when the real manager is
    // looked up.
    impostor->removeFromParent();
    GameManager* manager = GameManager::create();
    // The manager sits below another node, so the lookup has to go deeper than the scene's direct
    // children.
    namedNode(scene, "Layer")->addChild(manager, 0, "GameManager");
    EXPECT_EQ(GetGameManager(), manager);
}

TEST_F(GameFunctionsTest, CastChecksTheClass) {
    // Held as a plain Node pointer, so Cast has to find out the real class at run time. A class
    // the object does not have gives null, and null stays null.
    engine::Node* manager = GameManager::create();
    EXPECT_EQ(Cast<GameManager>(manager), manager);
    EXPECT_EQ(Cast<GameManager>(engine::Node::create()), nullptr);
    EXPECT_EQ(Cast<engine::Sprite>(manager), nullptr);
    EXPECT_EQ(Cast<GameManager>(nullptr), nullptr);
}
