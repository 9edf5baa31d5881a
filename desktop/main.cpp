// Until the real window exists: runs a small scene of the engine's own headless for a few frames and
// prints what each frame drew.
#include "Engine/Action/MoveActions.h"
#include "Engine/Action/Repeat.h"
#include "Engine/Action/Sequence.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Sprite.h"

#include <cstdio>

namespace {

constexpr int kFrames = 5;

engine::Scene* buildDemoScene() {
    using namespace engine;
    Scene* scene = Scene::create();
    const Size visible = Runtime::instance().getVisibleSize();
    Sprite* backdrop = Sprite::create();
    backdrop->setTextureRect(Rect(0, 0, visible.width, visible.height));
    backdrop->setColor(Color3B(9, 175, 168));
    backdrop->setPosition(ScreenPoint(visible.width / 2, visible.height / 2));
    scene->addChild(backdrop, 0);
    for (int i = 0; i < 3; ++i) {
        Sprite* box = Sprite::create();
        box->setTextureRect(Rect(0, 0, 80, 80));
        box->setColor(Color3B(197, 206, 124));
        box->setPosition(ScreenPoint(160.0f + 160.0f * static_cast<float>(i), 480));
        box->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, ScreenPoint(0, 60)),
                                                              MoveBy::create(0.5f, ScreenPoint(0, -60)))));
        scene->addChild(box, 1);
    }
    Label* title = Label::create("Gloomhold", "fonts/mplus-2p-regular.ttf", 48);
    title->setPosition(ScreenPoint(visible.width / 2, visible.height - 120));
    scene->addChild(title, 2);
    return scene;
}

} // namespace

int main() {
    engine::Runtime& runtime = engine::Runtime::instance();
    engine::Assets::instance().setSearchPaths({GLOOMHOLD_DEFAULT_RESOURCES});
    runtime.setFrameInterval(1.0 / 30.0);
    runtime.runWithScene(buildDemoScene());
    for (int frame = 1; frame <= kFrames; ++frame) {
        runtime.step(runtime.getFrameInterval());
        const engine::FrameStats stats = runtime.getFrameStats();
        std::printf("frame %d: %d nodes, %d quads, %d draw calls\n", frame, stats.nodesVisited, stats.quads,
                    stats.drawCalls);
    }
    runtime.reset();
    return 0;
}
