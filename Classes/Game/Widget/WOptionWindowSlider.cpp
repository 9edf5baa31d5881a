#include "Engine/Core/Log.h"
#include "Engine/Input/Touch.h"
#include "Engine/Scene/Sprite.h"
#include "Game/GameFunctions.h"
#include "Game/Widget/WOptionWindow.h"
#include "Game/Widget/WidgetParts.h"

#include <cmath>

namespace {

const engine::Size kSliderSize(330.0f, 40.0f);
const engine::Size kTrackSize(330.0f, 7.0f);

} // namespace

WOptionWindow::Slider* WOptionWindow::Slider::create() {
    return engine::makeObject<Slider>();
}

bool WOptionWindow::Slider::init() {
    if (!engine::Node::init()) {
        return false;
    }
    initializeLayout();
    initializeTouchEvent();
    return true;
}

void WOptionWindow::Slider::initializeLayout() {
    setContentSize(kSliderSize);
    setAnchorPoint(engine::ScreenPoint(0.5f, 0.5f));

    m_track = CreateBorder(kTrackSize, engine::Color3B(174, 174, 174));
    m_track->setPosition(CalcPosition(engine::ScreenPoint(), this, eOriginPositionType::Center));
    addChild(m_track);
    const engine::ScreenPoint trackStart =
        CalcPosition(engine::ScreenPoint(), m_track, eOriginPositionType::CenterLeft);

    m_fill = CreateBorder(kTrackSize, engine::Color3B(135, 222, 126));
    m_fill->setAnchorPoint(engine::ScreenPoint(0.0f, 0.5f));
    m_fill->setPosition(trackStart);
    m_fill->setScaleX(0.0f);
    m_track->addChild(m_fill, 0);

    m_knob = engine::Sprite::createWithSpriteFrameName("OptionSliderKnob.png");
    m_knob->setColor(engine::Color3B(186, 239, 203));
    m_knob->setPosition(trackStart);
    m_track->addChild(m_knob, 1);
}

void WOptionWindow::Slider::initializeTouchEvent() {
    // Swallowing: a drag that overshoots the panel must not reach the window, which would close.
    AddSwallowingTouchListener(
        this,
        [this](engine::Touch* touch) {
            if (!NodeHitTest(this, touch)) {
                return false;
            }
            updateValue(touch);
            return true;
        },
        nullptr, [this](engine::Touch* touch) { updateValue(touch); });
}

// Fewer than two positions would divide by zero when snapping, and a fraction of one would put the
// last position past the end of the track: the count is made a whole number of at least two.
void WOptionWindow::Slider::setDivNum(float positions) {
    const float whole = std::isfinite(positions) ? std::round(positions) : 0.0f;
    m_divNum = std::max(whole, 2.0f);
    if (m_divNum != positions) {
        engine::log("Slider: %g positions are no whole number of at least 2; using %g",
                    static_cast<double>(positions), static_cast<double>(m_divNum));
    }
}

void WOptionWindow::Slider::setValue(float value) {
    m_value = value;
    updateValue(value);
}

void WOptionWindow::Slider::updateValue(float x) {
    // A stored setting outside the configured range (or a range of no width) puts the knob at the
    // nearer end rather than off the track.
    const float along = std::isnan(x) ? 0.0f : std::clamp(x, 0.0f, 1.0f);
    const float steps = m_divNum - 1.0f;
    const float snapped = std::floor(steps * along + 0.5f) / steps;
    m_fill->setScaleX(snapped);
    m_knob->setPosition(CalcPosition(engine::ScreenPoint(kTrackSize.width * snapped, 0.0f), m_track,
                                     eOriginPositionType::CenterLeft));
    if (snapped == m_value) {
        return;
    }
    m_value = snapped;
    ValueChangedEvent(snapped);
}

void WOptionWindow::Slider::updateValue(const engine::Touch* touch) {
    const float localX = convertToNodeSpace(touch->getLocation()).x;
    updateValue(std::clamp(localX / kSliderSize.width, 0.0f, 1.0f));
}
