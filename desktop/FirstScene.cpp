/*
 * Builds a small demo scene and starts the runtime on it: a coloured backdrop, three bouncing
 * boxes and two lines of text. Positions are worked out once from the visible size, so they do not
 * follow a later change of it.
 */
#include "FirstScene.h"

#include "Engine/Action/MoveActions.h"
#include "Engine/Action/Repeat.h"
#include "Engine/Action/Sequence.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Sprite.h"

namespace desktop {
namespace {

engine::Scene* buildDemoScene(const engine::Size& visible) {
    using namespace engine;
    Scene* scene = Scene::create();
    Sprite* backdrop = Sprite::create();
    // No image is loaded: the rectangle gives the sprite its size, and the colour is set
    // separately.
    backdrop->setTextureRect(Rect(0, 0, visible.width, visible.height));
    backdrop->setColor(Color3B(9, 175, 168));
    backdrop->setPosition(ScreenPoint(visible.width / 2, visible.height / 2));
    scene->addChild(backdrop, 0);
    for (int i = 0; i < 3; ++i) {
        Sprite* box = Sprite::create();
        box->setTextureRect(Rect(0, 0, 80, 80));
        box->setColor(Color3B(197, 206, 124));
        // i - 1 gives offsets of -160, 0 and 160, leaving gaps of 80 between boxes 80 wide.
        box->setPosition(
            ScreenPoint(visible.width / 2 + 160.0f * static_cast<float>(i - 1), visible.height / 2));
        // The two moves cancel out, so each one-second round ends where it began and the box does
        // not drift.
        box->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, ScreenPoint(0, 60)),
                                                              MoveBy::create(0.5f, ScreenPoint(0, -60)))));
        scene->addChild(box, 1);
    }
    Label* title = Label::create("Gloomhold", "fonts/mplus-2p-regular.ttf", 48);
    title->setPosition(ScreenPoint(visible.width / 2, visible.height - 120));
    scene->addChild(title, 2);
    Label* subtitle = Label::create("凍てつく迷宮へようこそ", "fonts/mplus-2p-regular.ttf", 32);
    subtitle->setTextColor(Color3B(211, 215, 185));
    subtitle->setPosition(ScreenPoint(visible.width / 2, visible.height - 190));
    scene->addChild(subtitle, 2);
    return scene;
}

} // namespace

void startFirstScene(engine::Runtime& runtime) {
    runtime.setFrameInterval(1.0 / 30.0);
    runtime.runWithScene(buildDemoScene(runtime.getVisibleSize()));
}

} // namespace desktop
