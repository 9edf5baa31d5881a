#pragma once

#include "Engine/Core/Types.h"

#include "Engine/Runtime/Backend.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace desktop {

// One pointer event of a script, at a time from the start of the run.
struct ScriptedPointerEvent {
    enum class Kind { Down, Move, Up, Tap };
    double seconds = 0.0;
    Kind kind = Kind::Tap;
    engine::ScreenPoint pixel; // window pixels, origin top left, as the mouse reports them
};

// A script of pointer events: one a line, "seconds kind x y", kind one of down, move, up and tap
// (a down and an up together); blank lines and everything after '#' are ignored. Times never run
// backwards.
struct InputScript {
    std::vector<ScriptedPointerEvent> events;
    std::string error; // "line N: ..." for the first bad line; empty when every line made sense

    bool ok() const { return error.empty(); }
};

InputScript parseInputScript(const std::string& text);
// The error names the file when it cannot be read.
InputScript readInputScript(const std::string& path);

// Hands a script's events to the runtime as the mouse would, each once its time has come.
class InputScriptPlayer {
public:
    explicit InputScriptPlayer(std::vector<ScriptedPointerEvent> events) : m_events(std::move(events)) {}
    // Posts every event due by `seconds` into the run, in the script's order.
    void postDue(double seconds, engine::Runtime& runtime);
    // The same, each event handed to `post`.
    void postDue(double seconds, const std::function<void(const engine::PlatformEvent&)>& post);
    bool isFinished() const { return m_next >= m_events.size(); }

private:
    std::vector<ScriptedPointerEvent> m_events;
    size_t m_next = 0;
};

} // namespace desktop
