#pragma once

#include "RecordedStart.h"

#include "Engine/Runtime/Backend.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace desktop {

// One input event of a recording (a touch, a key, the stick), at the frame it was read in.
struct RecordedEvent {
    long frame = 0;
    engine::PlatformEvent event; // touches in window pixels, origin top left
};

// A run as it can be played again: what made it start the same (the version, the seed, the window,
// the settings and the saved run it went on with) and every input event with its frame number, up
// to the frame it ended on. The text:
//   gloomhold-recording 2
//   version 1.0.0
//   seed 20261223
//   window 540x960
//   settings {"ActionTime":0.1}  (the settings file as the run found it, compact JSON)
//   save none              (or "save {...}": the saved run it found, compact JSON on one line)
//   12 down 270 480        (frame, down|move|up|cancel, x and y in window pixels)
//   30 key-down 17 shift   (frame, key-down|key-up, the key's number in this version, then any of
//                           shift, ctrl, alt, repeat)
//   41 stick 0.5 -1        (frame, the left stick's x and y, -1 to 1)
//   end 4000
// Format 1, made before runs were saved, has no settings and save lines: it starts with the
// default settings and a new game.
struct Recording {
    int format = 1;
    std::string version;
    uint32_t seed = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    RecordedStart start;
    std::vector<RecordedEvent> events;
    long endFrame = 0;
    std::string error; // "line N: ..." or a refusal; empty when the recording can be played

    bool ok() const { return error.empty(); }
};

// A recording of another version than `version` is refused: its run would not be the same.
Recording parseRecording(const std::string& text, const std::string& version);
Recording readRecording(const std::string& path, const std::string& version);

// Writes a recording as the run goes, each line at once, so that a run that crashes still leaves
// every event up to the crash.
class RecordingWriter {
public:
    // False (with the reason in error()) when the file cannot be written.
    bool open(const std::string& path, const std::string& version, uint32_t seed, int windowWidth,
              int windowHeight, const RecordedStart& start);
    void write(long frame, const engine::PlatformEvent& event);
    void finish(long frame);
    const std::string& error() const { return m_error; }

private:
    std::ofstream m_file;
    std::string m_error;
};

// Posts a recording's events into the run, each in its frame.
class RecordingPlayer {
public:
    explicit RecordingPlayer(std::vector<RecordedEvent> events) : m_events(std::move(events)) {}
    template <typename Post> void postDue(long frame, Post&& post) {
        for (; m_next < m_events.size() && m_events[m_next].frame <= frame; ++m_next) {
            post(m_events[m_next].event);
        }
    }

private:
    std::vector<RecordedEvent> m_events;
    size_t m_next = 0;
};

} // namespace desktop
