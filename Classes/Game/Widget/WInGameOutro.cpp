/*
 * Plays the ending as one timed sequence and opens it to input at the end. The layout creates the
 * backdrop and both texts invisible, the sequence then fades and moves them in turn, and its last
 * step sets m_ready. The input handlers are registered from the start but look at that flag on
 * each touch or key, so early input has no effect. The layout must run first, since the sequence
 * captures the nodes it creates.
 */
#include "Game/Widget/WInGameOutro.h"

#include "Engine/Action/DelayTime.h"
#include "Engine/Action/FadeActions.h"
#include "Engine/Action/InstantActions.h"
#include "Engine/Action/MoveActions.h"
#include "Engine/Action/Sequence.h"
#include "Engine/Action/Spawn.h"
#include "Engine/Action/TargetedAction.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/Sprite.h"
#include "Game/Config.h"
#include "Game/GameFunctions.h"
#include "Game/Widget/WidgetParts.h"

namespace {

constexpr int kViewZ = 10000;
constexpr float kTitleSize = 60.0f;
constexpr float kFinishTextSize = 30.0f;
const engine::Color3B kTitleColor(158, 255, 195);
// 153 of 255 is an opacity of 60 per cent.
constexpr uint8_t kDarkened = 153; // the dungeon stays visible under the ending
constexpr float kDarkenSeconds = 0.5f;
// The title slides down onto the centre, its bottom edge coming to rest there.
const engine::ScreenPoint kTitleStart(0.0f, 32.0f);
// The slide is relative, so it has to cancel kTitleStart exactly for the title to rest on the
// centre: 32 - 32 = 0.
const engine::ScreenPoint kTitleSlide(0.0f, -32.0f);
constexpr float kTitleFadeSeconds = 0.3f;
constexpr float kTitleSlideSeconds = 0.4f;
constexpr float kPauseSeconds = 0.1f;
// The closing text slides down to 32 points below the centre.
const engine::ScreenPoint kFinishTextStart(0.0f, -16.0f);
const engine::ScreenPoint kFinishTextSlide(0.0f, -16.0f);
constexpr float kFinishTextFadeSeconds = 0.2f;
constexpr float kFinishTextSlideSeconds = 0.3f;

} // namespace

WInGameOutro* WInGameOutro::create(const std::string& title) {
    return engine::makeObject<WInGameOutro>(title);
}

bool WInGameOutro::init(const std::string& title) {
    if (!engine::Node::init()) {
        return false;
    }
    initializeLayout(title);
    initializeAnimation();
    initializeTouchEvent();
    return true;
}

void WInGameOutro::initializeLayout(const std::string& title) {
    const engine::Size visible = GetVisibleSize();
    setContentSize(visible);
    setAnchorPoint(engine::ScreenPoint(0.5f, 0.5f));
    setPosition(CalcPosition(engine::ScreenPoint(), nullptr, eOriginPositionType::Center));
    setLocalZOrder(kViewZ);

    m_backdrop = CreateBorder(visible, engine::Color3B(0, 0, 0));
    m_backdrop->setPosition(CalcPosition(engine::ScreenPoint(), this, eOriginPositionType::Center));
    m_backdrop->setOpacity(0);
    addChild(m_backdrop);

    // The title gets no position here; the sequence places it just before its slide.
    m_titleLabel = engine::Label::create(title, kInterfaceFontFile, kTitleSize);
    m_titleLabel->setTextColor(kTitleColor);
    m_titleLabel->setAnchorPoint(engine::ScreenPoint(0.5f, 0.0f));
    m_titleLabel->setOpacity(0);
    m_backdrop->addChild(m_titleLabel);

    m_finishTextLabel = engine::Label::create(Config::GetStringParameter("InGame/FinishText", ""),
                                              kInterfaceFontFile, kFinishTextSize);
    m_finishTextLabel->setOpacity(0);
    // This is already the resting place. The sequence lifts the text to 16 points below the centre
    // first, and the slide of another 16 brings it back to 32.
    m_finishTextLabel->setPosition(
        CalcPosition(engine::ScreenPoint(0.0f, -32.0f), m_backdrop, eOriginPositionType::Center));
    m_backdrop->addChild(m_finishTextLabel);
}

// The view is ready once the closing text has come to rest, 1.3 s after it appeared: a touch made
// while anything still moves is ignored.
void WInGameOutro::initializeAnimation() {
    // Worked out against the backdrop, because both texts are its children and take their
    // positions in its space.
    const engine::ScreenPoint centre =
        CalcPosition(engine::ScreenPoint(), m_backdrop, eOriginPositionType::Center);
    engine::Label* title = m_titleLabel;
    engine::Label* finishText = m_finishTextLabel;
    // The sequence runs on this view, and TargetedAction passes each step on to the node it
    // concerns. A Spawn lasts as long as its longest part, here the slide. The steps therefore end
    // at 0.5 s (darkening), 0.9 s (title), 1.0 s (pause) and 1.3 s (closing text). Changing a
    // duration moves the moment at which input is accepted.
    runAction(engine::Sequence::create(
        engine::TargetedAction::create(m_backdrop, engine::FadeTo::create(kDarkenSeconds, kDarkened)),
        engine::CallFunc::create([title, centre]() { title->setPosition(centre + kTitleStart); }),
        engine::TargetedAction::create(
            title, engine::Spawn::create(engine::FadeIn::create(kTitleFadeSeconds),
                                         engine::MoveBy::create(kTitleSlideSeconds, kTitleSlide))),
        engine::DelayTime::create(kPauseSeconds), engine::CallFunc::create([finishText, centre]() {
            finishText->setPosition(centre + kFinishTextStart);
        }),
        engine::TargetedAction::create(
            finishText,
            engine::Spawn::create(engine::FadeIn::create(kFinishTextFadeSeconds),
                                  engine::MoveBy::create(kFinishTextSlideSeconds, kFinishTextSlide))),
        engine::CallFunc::create([this]() { m_ready = true; })));
}

void WInGameOutro::initializeTouchEvent() {
    // Shared by touches and keys and copied into both listeners. It reads m_ready when the input
    // arrives and does not reset it, so a subscriber must cope with more than one call.
    const auto onInput = [this]() {
        if (m_ready) {
            TouchedEvent();
        }
    };
    ListenToEveryTouch(this, [onInput](engine::Touch*) { onInput(); });
    ListenToEveryKey(this, [onInput](const engine::KeyPress&) { onInput(); });
}
