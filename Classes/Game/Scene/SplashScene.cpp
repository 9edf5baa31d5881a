/*
 * Runs the splash as a chain: the layout is covered by a black fader, the end of that fade starts
 * a timer, and the timer or a tap asks for the fade out, whose end replaces the scene with the
 * title. Both ways out meet in requestFadeOut, where m_isFadingOut lets one through.
 */
#include "Game/Scene/SplashScene.h"

#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Sprite.h"
#include "Game/GameFunctions.h"
#include "Game/Scene/SceneFlow.h"
#include "Game/Scene/TitleScene.h"

engine::Scene* SplashScene::createScene() {
    return CreateSceneWithLayer<SplashScene>();
}

SplashScene* SplashScene::create() {
    return engine::makeObject<SplashScene>();
}

bool SplashScene::init() {
    if (!engine::Node::init()) {
        return false;
    }
    setContentSize(GetVisibleSize());
    initializeLayout();
    initializeAnimation();
    initializeTouchEvent();
    return true;
}

void SplashScene::initializeLayout() {
    const engine::ScreenPoint centre =
        CalcPosition(engine::ScreenPoint(), nullptr, eOriginPositionType::Center);
    engine::Sprite* white = CreateBorder(GetVisibleSize(), engine::Color3B(255, 255, 255));
    white->setPosition(centre);
    addChild(white, 0);
    engine::Sprite* image = engine::Sprite::create("Texture/Splash.png");
    image->setPosition(centre);
    addChild(image, 0);
}

void SplashScene::initializeAnimation() {
    // Untouched, the screen lasts about 4 seconds: 0.5 up from black, 3 held, 0.5 down. The hold
    // is counted from the end of the fade, not from init.
    AddBlackFader(*this, kScreenFaderZOrder, 1.0f, 0.0f, m_subscriptions,
                  [this]() { scheduleOnce([this]() { requestFadeOut(); }, kShowSeconds, "ShowSplash"); });
}

void SplashScene::initializeTouchEvent() {
    AddScreenTapListener(*this, [this]() { requestFadeOut(); });
}

void SplashScene::requestFadeOut() {
    // After a tap the timer may still fire during the fade out; it stops here, so no second fader
    // or title is made.
    if (m_isFadingOut) {
        return;
    }
    AddBlackFader(*this, kScreenFaderZOrder, 0.0f, 1.0f, m_subscriptions,
                  []() { engine::Runtime::instance().replaceScene(TitleScene::createScene()); });
    m_isFadingOut = true;
}
