/*
 * Turns each message-log event into a label that looks after its own end: the label runs a
 * sequence of wait, fade and removal, while the view keeps the order in m_lines and places the
 * labels by it. The subscription is made one scheduled step after init, and from then on the
 * events and the labels' actions drive everything. The two durations live in one static record
 * shared by all views.
 */
#include "Game/Widget/MessageLogView.h"

#include "Engine/Action/DelayTime.h"
#include "Engine/Action/FadeActions.h"
#include "Engine/Action/InstantActions.h"
#include "Engine/Action/Sequence.h"
#include "Engine/Scene/Label.h"
#include "Game/Config.h"
#include "Game/GameFunctions.h"
#include "Game/Object/GameManager.h"
#include "Game/Widget/WidgetParts.h"

#include <algorithm>

namespace {

const engine::Size kViewSize(350.0f, 84.0f);
constexpr float kTextSize = 20.0f;

struct tLogTiming {
    bool read = false;
    float showSecond = 1.0f;    // fully visible
    float fadeOutSecond = 1.0f; // fading out
};

tLogTiming& storedTiming() {
    static tLogTiming timing;
    return timing;
}

const tLogTiming& logTiming() {
    tLogTiming& timing = storedTiming();
    // The flag, not the values, tells whether the configuration has been read, since the values
    // start out as usable defaults.
    if (!timing.read) {
        timing.showSecond = Config::GetFloatParameter("InGame/MessageLog/ShowSecond", 1.0f);
        timing.fadeOutSecond = Config::GetFloatParameter("InGame/MessageLog/FadeOutSecond", 1.0f);
        timing.read = true;
    }
    return timing;
}

} // namespace

MessageLogView* MessageLogView::create() {
    return engine::makeObject<MessageLogView>();
}

bool MessageLogView::init() {
    if (!engine::Node::init()) {
        return false;
    }
    setContentSize(kViewSize);
    setAnchorPoint(engine::ScreenPoint(0.5f, 0.5f));
    scheduleOnce([this]() { subscribeToMessageLog(); }, 0.0f, "initializeLogView");
    return true;
}

void MessageLogView::ForgetTimingSettings() {
    storedTiming() = tLogTiming();
}

void MessageLogView::subscribeToMessageLog() {
    if (GameManager* manager = GetGameManager()) {
        // The subscription is a member and ends with the view, so the captured `this` is valid
        // whenever the callback runs.
        m_logAdded = manager->MessageLogAddedEvent.Subscribe(
            [this](std::string text) { onLogAdded(std::move(text)); });
    }
}

void MessageLogView::onLogAdded(std::string text) {
    const tLogTiming& timing = logTiming();
    engine::Label* line = CreateInterfaceLabel(text, kTextSize);
    line->setAnchorPoint(engine::ScreenPoint(0.0f, 1.0f));
    line->setPosition(CalcPosition(engine::ScreenPoint(), this, eOriginPositionType::TopLeft));
    addChild(line);
    // With the default timing a line lives 2 seconds: 1 fully visible and 1 fading. The label runs
    // the sequence itself, so the captured pointer is good when the last step calls removeLine.
    line->runAction(engine::Sequence::create(engine::DelayTime::create(timing.showSecond),
                                             engine::FadeOut::create(timing.fadeOutSecond),
                                             engine::CallFunc::create([this, line]() { removeLine(line); })));

    m_lines.insert(m_lines.begin(), line);
    // Older lines step down at once; their own timers run on.
    for (size_t i = 1; i < m_lines.size(); ++i) {
        // The offset follows from the index: the line at 1 sits 28 points below the top, the one
        // at 2 sits 56 below. Index 0 was placed at the top above.
        const float below = -kLineHeight * static_cast<float>(i);
        m_lines[i]->setPosition(
            CalcPosition(engine::ScreenPoint(0.0f, below), this, eOriginPositionType::TopLeft));
    }
}

// Lines with equal timing expire oldest first, from the end of the list, so the remaining ones
// keep their index and place and need no new layout.
void MessageLogView::removeLine(engine::Label* line) {
    // The pointer leaves the list before the label leaves its parent, which may free it; m_lines
    // so never holds a label that is gone.
    m_lines.erase(std::remove(m_lines.begin(), m_lines.end(), line), m_lines.end());
    line->removeFromParent();
}
