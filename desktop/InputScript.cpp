/*
 * Turns the text of a pointer script into a list of events in time order and plays that list back
 * as touch events. Parsing goes line by line and stops at the first problem, so a script is either
 * taken whole or gives an error and no events. The player keeps an index of the next event, so
 * calls with growing times post each event once.
 */
#include "InputScript.h"

#include "Engine/Runtime/Runtime.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace desktop {
namespace {

bool parseKind(const std::string& word, ScriptedPointerEvent::Kind& kind) {
    using Kind = ScriptedPointerEvent::Kind;
    static const std::pair<const char*, Kind> kKinds[] = {
        {"down", Kind::Down}, {"move", Kind::Move}, {"up", Kind::Up}, {"tap", Kind::Tap}};
    for (const auto& [name, value] : kKinds) {
        if (word == name) {
            kind = value;
            return true;
        }
    }
    return false;
}

// A whole field that is a finite number; "1e400", "nan" and "2x" are not.
bool parseNumber(const std::string& word, double& out) {
    std::istringstream field(word);
    double value = 0.0;
    field >> value;
    // The number has to use up the field. "2x" reads as 2 but stops before the x, so the end is
    // not reached and the field is refused.
    if (field.fail() || !field.eof() || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}

// Returns the problem with the line, or "" when there is none. A blank line is no problem either,
// so the caller must look at `any` before it uses `event`.
std::string parseLine(const std::string& line, double previousSeconds, ScriptedPointerEvent& event,
                      bool& any) {
    // Without a '#' find gives npos, and substr then takes the whole line.
    std::istringstream fields(line.substr(0, line.find('#')));
    std::string seconds, kind, x, y, extra;
    any = static_cast<bool>(fields >> seconds);
    if (!any) {
        return "";
    }
    // A fifth field is refused as well as a missing one.
    if (!(fields >> kind >> x >> y) || (fields >> extra)) {
        return "wants \"seconds kind x y\", e.g. \"1.5 tap 270 480\"";
    }
    double at = 0.0;
    double px = 0.0;
    double py = 0.0;
    if (!parseNumber(seconds, at) || at < 0.0) {
        return "\"" + seconds + "\" is not a time in seconds from 0";
    }
    // Equal times pass: a down and an up both at 1.5 are kept and later posted in the order of
    // their lines.
    if (at < previousSeconds) {
        return "the time " + seconds + " is earlier than the line before";
    }
    if (!parseKind(kind, event.kind)) {
        return "\"" + kind + "\" is none of down, move, up, tap";
    }
    if (!parseNumber(x, px) || !parseNumber(y, py)) {
        return "\"" + x + " " + y + "\" is not a window position in pixels";
    }
    event.seconds = at;
    event.pixel = engine::ScreenPoint(static_cast<float>(px), static_cast<float>(py));
    return "";
}

} // namespace

InputScript parseInputScript(const std::string& text) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    double previous = 0.0;
    for (int number = 1; std::getline(lines, line); ++number) {
        ScriptedPointerEvent event;
        bool any = false;
        const std::string problem = parseLine(line, previous, event, any);
        if (!problem.empty()) {
            script.error = "line " + std::to_string(number) + ": " + problem;
            // The good lines before the bad one go too, so that no half script can be played.
            script.events.clear();
            return script;
        }
        if (any) {
            // Only lines with an event move the time on; a blank or comment line leaves it as it
            // was.
            previous = event.seconds;
            script.events.push_back(event);
        }
    }
    return script;
}

InputScript readInputScript(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        InputScript script;
        script.error = "cannot be read";
        return script;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parseInputScript(text.str());
}

void InputScriptPlayer::postDue(double seconds, engine::Runtime& runtime) {
    postDue(seconds, [&runtime](const engine::PlatformEvent& event) { runtime.postPlatformEvent(event); });
}

void InputScriptPlayer::postDue(double seconds,
                                const std::function<void(const engine::PlatformEvent&)>& post) {
    using Kind = ScriptedPointerEvent::Kind;
    using Platform = engine::PlatformEvent::Kind;
    // Catches up after a long frame: with events at 0.5 and 0.6, a call at 0.7 posts both, in
    // order.
    for (; m_next < m_events.size() && m_events[m_next].seconds <= seconds; ++m_next) {
        const ScriptedPointerEvent& scripted = m_events[m_next];
        engine::PlatformEvent event;
        event.pixel = scripted.pixel;
        // A tap passes through this branch and the last one, so its begin and end are posted in
        // the same call at the same pixel.
        if (scripted.kind == Kind::Down || scripted.kind == Kind::Tap) {
            event.kind = Platform::TouchBegan;
            post(event);
        }
        if (scripted.kind == Kind::Move) {
            event.kind = Platform::TouchMoved;
            post(event);
        }
        if (scripted.kind == Kind::Up || scripted.kind == Kind::Tap) {
            event.kind = Platform::TouchEnded;
            post(event);
        }
    }
}

} // namespace desktop
