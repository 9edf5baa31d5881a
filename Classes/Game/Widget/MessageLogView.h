#pragma once

#include "Engine/Scene/Node.h"
#include "Game/TDelegate.h"

#include <string>
#include <vector>

namespace engine {
class Label;
} // namespace engine

// The dungeon screen's passing log: each new message-log line appears at the top of the view, pushes
// the lines before it down by one line, stays a moment and fades away. It keeps no history (the log
// window shows that). The view is 350 × 84 points, room for three lines; it does not clip, so a
// fourth line and later ones hang below it until their time is up.
//
// How long a line stays and how long it fades ("InGame/MessageLog/ShowSecond" and
// "InGame/MessageLog/FadeOutSecond", 1 second each by default) are read from the configuration once
// per process, when the first line arrives, and kept for every view after.
class MessageLogView : public engine::Node {
public:
    static constexpr float kLineHeight = 28.0f;

    static MessageLogView* create();
    // Sizes the view and, on the next frame (when the in-game scene's game manager exists), starts
    // listening to the message log. A view that finds no game manager then stays empty for good.
    bool init() override;

    void onLogAdded(std::string text);

    // The lines now shown, newest first; each is a child of the view.
    const std::vector<engine::Label*>& getLines() const { return m_lines; }

    // Test seam: the next line reads the timing settings from the configuration again, as the first
    // line of a new process does, so each test gives its own values whatever ran before it. The
    // game never calls it.
    static void ForgetTimingSettings();

protected:
    ~MessageLogView() override = default;

private:
    void subscribeToMessageLog();
    void removeLine(engine::Label* line);

    std::vector<engine::Label*> m_lines; // newest first
    TSubscription m_logAdded;
};
