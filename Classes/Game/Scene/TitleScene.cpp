/*
 * Shows the title and leads into the dungeon, new or resumed. The saved run is loaded once in init
 * and decides both the message on the screen and the scene that a tap leads to. Screen and music
 * fade side by side: black faders carry the picture and BGM actions the sound, both timed by
 * kScreenFadeSeconds. The scene changes from the callback of the closing fader, which
 * m_subscriptions must keep until then.
 */
#include "Game/Scene/TitleScene.h"

#include "Engine/Action/Blink.h"
#include "Engine/Action/DelayTime.h"
#include "Engine/Action/FadeActions.h"
#include "Engine/Action/Repeat.h"
#include "Engine/Action/Sequence.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Sprite.h"
#include "Game/Config.h"
#include "Game/GameFunctions.h"
#include "Game/Save/RunSave.h"
#include "Game/Scene/BGMFade.h"
#include "Game/Scene/InGameScene.h"
#include "Game/Scene/SceneFlow.h"
#include "Game/Widget/WidgetParts.h"

namespace {

const engine::Color3B kTitleTeal(9, 175, 168);

} // namespace

engine::Scene* TitleScene::createScene() {
    return CreateSceneWithLayer<TitleScene>();
}

TitleScene* TitleScene::create() {
    return engine::makeObject<TitleScene>();
}

bool TitleScene::init() {
    if (!engine::Node::init()) {
        return false;
    }
    setContentSize(GetVisibleSize());
    // Comes before the layout, which picks the message text by whether a run was found.
    m_savedRun = RunSave::Load();
    initializeLayout();
    initializeAnimation();
    engine::audio().preloadEffect(kStartSound);
    initializeTouchEvent();
    return true;
}

// The offset counts from the centre of the screen. With middleRight it places the text's right
// edge, so a longer text grows to the left: the version label ends 260 points right of the centre
// whatever its length. Otherwise the label keeps its default anchor.
engine::Label* TitleScene::addText(const std::string& text, float size, const engine::ScreenPoint& offset,
                                   bool middleRight) {
    engine::Label* label = engine::Label::create(text, kInterfaceFontFile, size);
    if (middleRight) {
        label->setAnchorPoint(engine::ScreenPoint(1.0f, 0.5f));
    }
    label->setPosition(CalcPosition(offset, nullptr, eOriginPositionType::Center));
    addChild(label, 2);
    return label;
}

void TitleScene::initializeLayout() {
    const engine::ScreenPoint centre =
        CalcPosition(engine::ScreenPoint(), nullptr, eOriginPositionType::Center);
    engine::Sprite* background = CreateBorder(GetVisibleSize(), kTitleTeal);
    background->setPosition(centre);
    addChild(background, 0);
    engine::Sprite* image = engine::Sprite::create("Texture/Title.png");
    image->setPosition(centre);
    addChild(image, 1);

    const std::string message =
        m_savedRun ? Config::GetStringParameter("Title/ContinueMessageLabel", kContinueMessage)
                   : Config::GetStringParameter("Title/MessageLabel", "");
    m_messageLabel = addText(message, 24.0f, engine::ScreenPoint(0.0f, -346.0f), false);
    addText("Ver " + Config::GetStringParameter("System/Version", ""), 30.0f,
            engine::ScreenPoint(260.0f, -404.0f), true);
    addText(Config::GetStringParameter("Title/SubTitle", ""), 30.0f, engine::ScreenPoint(236.0f, -9.0f),
            true);
}

// The message pulses once the screen is up: out over a second, back over a second, a half-second rest.
void TitleScene::initializeAnimation() {
    // The callback uses m_messageLabel, which the layout has set by the time init gets here. One
    // pulse takes 2.5 seconds: 1 out, 1 back and 0.5 at rest.
    AddBlackFader(*this, kScreenFaderZOrder, 1.0f, 0.0f, m_subscriptions, [this]() {
        m_messageLabel->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeTo::create(1.0f, 0), engine::FadeTo::create(1.0f, 255),
                                     engine::DelayTime::create(0.5f))));
    });
}

void TitleScene::initializeTouchEvent() {
    AddScreenTapListener(*this, [this]() {
        engine::audio().playEffect(kStartSound, false, 1.0f, 0.0f, 1.0f);
        requestFadeOut();
    });
}

// The music starts here and not in init, so a title that is created but not yet on the stage is
// silent.
void TitleScene::onEnter() {
    engine::Node::onEnter();
    engine::audio().preloadMusic(kMusic);
    engine::audio().playMusic(kMusic, true);
    runAction(BGMFadeIn::create(kScreenFadeSeconds));
}

void TitleScene::onExit() {
    engine::audio().stopMusic(true);
    // Pairs with the preload in init, so the start sound is held no longer than the title is
    // shown.
    engine::audio().unloadEffect(kStartSound);
    engine::Node::onExit();
}

// The message blinks fast while the screen goes dark: the run is starting.
void TitleScene::requestFadeOut() {
    if (m_isFadingOut) {
        return;
    }
    // The lambda takes its own share of the saved run, so it does not need the title's member
    // while the scenes change over.
    AddBlackFader(*this, kScreenFaderZOrder, 0.0f, 1.0f, m_subscriptions, [saved = m_savedRun]() {
        engine::Runtime::instance().replaceScene(saved ? InGameScene::createResumedScene(saved)
                                                       : InGameScene::createScene());
    });
    m_isFadingOut = true;
    runAction(BGMFadeOut::create(kScreenFadeSeconds));
    m_messageLabel->stopAllActions();
    // The pulse can be cut off at any opacity, close to 0 about a second in, and the blink would
    // then be hard to see; full opacity makes it start from a visible message.
    m_messageLabel->setOpacity(255);
    // Four blinks in each half second, repeated until the scene is replaced.
    m_messageLabel->runAction(engine::RepeatForever::create(engine::Blink::create(0.5f, 4)));
}
