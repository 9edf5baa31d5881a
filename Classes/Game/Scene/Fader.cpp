/*
 * Covers the visible area with a coloured rectangle and runs its opacity from one fraction to
 * another while touches are swallowed. The layout must come before the animation, which targets
 * the rectangle stored there.
 */
#include "Game/Scene/Fader.h"

#include "Engine/Action/FadeActions.h"
#include "Engine/Action/InstantActions.h"
#include "Engine/Action/Sequence.h"
#include "Engine/Action/TargetedAction.h"
#include "Engine/Scene/Sprite.h"
#include "Game/GameFunctions.h"
#include "Game/Widget/WidgetParts.h"

#include <algorithm>
#include <cmath>

namespace {

// A fraction as an opacity byte, truncated; what is no number counts as transparent.
uint8_t toOpacity(float fraction) {
    // The finite check comes first because clamp hands a NaN through, and casting that to a byte
    // is undefined. Infinity also becomes 0, not 255; 0.5 becomes 127.5 and is stored as 127.
    const float held = std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 1.0f) : 0.0f;
    return static_cast<uint8_t>(held * 255.0f);
}

} // namespace

Fader* Fader::create(float duration, float fromOpacity, float toOpacity, const engine::Color3B& colour) {
    return engine::makeObject<Fader>(duration, fromOpacity, toOpacity, colour);
}

bool Fader::init(float duration, float fromOpacity, float toOpacity, const engine::Color3B& colour) {
    if (!engine::Node::init()) {
        return false;
    }
    initializeLayout(fromOpacity, colour);
    initializeAnimation(duration, toOpacity);
    initializeTouchEvent();
    return true;
}

void Fader::initializeLayout(float fromOpacity, const engine::Color3B& colour) {
    setContentSize(GetVisibleSize());
    setAnchorPoint(engine::ScreenPoint(0.5f, 0.5f));
    setPosition(CalcPosition(engine::ScreenPoint(), nullptr, eOriginPositionType::Center));
    engine::Sprite* rectangle = CreateBorder(GetVisibleSize(), colour);
    rectangle->setPosition(CalcPosition(engine::ScreenPoint(), this, eOriginPositionType::Center));
    rectangle->setOpacity(toOpacity(fromOpacity));
    addChild(rectangle);
    m_rectangle = rectangle;
}

// The parameter is not called toOpacity as in the header, since that name would hide the
// conversion function called below.
void Fader::initializeAnimation(float duration, float toOpacityFraction) {
    // The event is raised before RemoveSelf, so its subscribers run while the fader is still in
    // the scene.
    runAction(engine::Sequence::create(
        engine::TargetedAction::create(m_rectangle,
                                       engine::FadeTo::create(duration, toOpacity(toOpacityFraction))),
        engine::CallFunc::create([this]() { FadeFinishedEvent(); }), engine::RemoveSelf::create()));
}

void Fader::initializeTouchEvent() {
    AddSwallowingTouchListener(
        this, [this](engine::Touch* touch) { return NodeHitTest(this, touch); }, nullptr);
}
