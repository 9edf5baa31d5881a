#include "Engine/Assets/Assets.h"
#include "Engine/Assets/TextLayout.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/HtmlView.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/Scene.h"
#include "OffscreenWindow.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// The shipped 1.2 MB licence page on a real GL context, scrolling down: of the labels made near the
// view, only those that have come in sight are rasterised, each once.
TEST(HtmlViewRenderTest, OnlyTheLabelsInSightAreRasterisedAndEachOnce) {
    Assets::instance().setSearchPaths({GLOOMHOLD_RESOURCES});
    std::unique_ptr<SdlBackend> backend = openOffscreenWindow(640, 960);
    ASSERT_TRUE(backend);
    Runtime& runtime = Runtime::instance();
    runtime.setBackend(std::move(backend));
    Scene* scene = Scene::create();
    HtmlView* view = HtmlView::create(Size(504.0f, 552.0f), "fonts/mplus-2p-regular.ttf");
    view->setPosition(ScreenPoint(68.0f, 204.0f));
    scene->addChild(view);
    runtime.runWithScene(scene);
    ASSERT_TRUE(view->loadFile("License.html"));
    view->setScrollOffset(view->getPageHeight() / 2.0f);

    for (int frame = 0; frame < 20; ++frame) {
        runtime.step(1.0 / 30.0);
        int seen = 0;
        for (const Node* child : view->getPage()->getChildren()) {
            const auto* label = dynamic_cast<const Label*>(child);
            ASSERT_NE(label, nullptr);
            const bool ahead =
                -label->getPosition().y > view->getScrollOffset() + view->getContentSize().height;
            if (label->isVisible()) {
                ++seen;
                EXPECT_EQ(label->getRenderCount(), 1) << label->getString();
            } else if (ahead) {
                // Made ahead of the view (it scrolls on downwards) and not seen yet.
                EXPECT_EQ(label->getRenderCount(), 0) << label->getString();
            } else {
                EXPECT_LE(label->getRenderCount(), 1) << label->getString();
            }
        }
        EXPECT_GT(seen, 0);
        EXPECT_LT(seen, 12);
        view->setScrollOffset(view->getScrollOffset() + 40.0f);
    }
    runtime.reset();
    TextLayout::instance().clear();
}

} // namespace
} // namespace engine::test
