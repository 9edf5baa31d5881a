/*
 * Writes a run's start and input events as text and reads them back. parseRecording gives the
 * first lines to the header parsers by their number and the rest to parseEvent, up to the "end"
 * line. The helpers return the problem as text, or "" for a good line, and the first problem
 * refuses the whole recording. Writer and parser share the kind table and must agree on the order
 * of the header's lines.
 */
#include "Recording.h"

#include "Game/Save/RunSave.h"

#include <cmath>
#include <iomanip>
#include <sstream>

namespace desktop {
namespace {

using Kind = engine::PlatformEvent::Kind;

const char* const kMagic = "gloomhold-recording";
// The format the writer puts out and the newest one the parser takes. Raising it needs another
// entry in kHeaderLines and, for new lines, another case in parseHeader.
constexpr int kFormat = 2;
// The header's lines in each format: format 1 has no settings and save lines.
constexpr int kHeaderLines[kFormat + 1] = {0, 4, 6};
// Used in both directions: write() looks up the name of a kind, the parser the kind of a name.
// Renaming an entry makes recordings that hold the old name unreadable.
const std::pair<const char*, Kind> kKinds[] = {
    {"down", Kind::TouchBegan},       {"move", Kind::TouchMoved},     {"up", Kind::TouchEnded},
    {"cancel", Kind::TouchCancelled}, {"key-down", Kind::KeyPressed}, {"key-up", Kind::KeyReleased},
    {"stick", Kind::StickMoved}};
// The highest key number a recording may hold. Keys are stored as the enum's own numbers, so
// reordering the enum changes which key a stored number presses.
const int kLastKey = static_cast<int>(engine::Key::PadRight);

const char* kindName(Kind kind) {
    for (const auto& [name, value] : kKinds) {
        if (value == kind) {
            return name;
        }
    }
    // A kind without a name cannot be recorded; write() leaves such an event out.
    return nullptr;
}

// The whole of the line's fields, none left over.
template <typename... Fields> bool readFields(const std::string& line, Fields&... fields) {
    // Reads the fields from left to right, so those before a failing one are already overwritten
    // when this returns false.
    std::istringstream in(line);
    std::string extra;
    return static_cast<bool>((in >> ... >> fields)) && !(in >> extra);
}

bool isFinite(float value) {
    return std::isfinite(value);
}

bool readKind(const std::string& name, Kind& kind) {
    for (const auto& [known, value] : kKinds) {
        if (name == known) {
            kind = value;
            return true;
        }
    }
    return false;
}

// The rest of a key line: the key's number, then its modifiers.
std::string parseKey(std::istringstream& in, engine::KeyPress& press) {
    int key = -1;
    // The range is checked on the plain int, before the cast to the enum. A key's name in place of
    // its number fails here too.
    if (!(in >> key) || key < 0 || key > kLastKey) {
        return "wants a key number from 0 to " + std::to_string(kLastKey);
    }
    press.key = static_cast<engine::Key>(key);
    // The modifiers may come in any order, and one given twice just sets its flag again.
    for (std::string modifier; in >> modifier;) {
        bool* flag = modifier == "shift"    ? &press.shift
                     : modifier == "ctrl"   ? &press.ctrl
                     : modifier == "alt"    ? &press.alt
                     : modifier == "repeat" ? &press.repeat
                                            : nullptr;
        if (!flag) {
            return "\"" + modifier + "\" is none of shift, ctrl, alt, repeat";
        }
        *flag = true;
    }
    return "";
}

// The problem with one event line, or "".
std::string parseEvent(const std::string& line, long previousFrame, RecordedEvent& recorded) {
    std::istringstream in(line);
    std::string kind;
    if (!(in >> recorded.frame >> kind)) {
        return "wants \"frame kind ...\", e.g. \"12 down 270 480\"";
    }
    // Several events may share a frame and keep their order in the file. For the first event
    // previousFrame is 0, so a negative frame is refused here as well.
    if (recorded.frame < previousFrame) {
        return "frame " + std::to_string(recorded.frame) + " is earlier than the line before";
    }
    engine::PlatformEvent& event = recorded.event;
    if (!readKind(kind, event.kind)) {
        return "\"" + kind + "\" is none of down, move, up, cancel, key-down, key-up, stick";
    }
    if (event.kind == Kind::KeyPressed || event.kind == Kind::KeyReleased) {
        return parseKey(in, event.keyPress);
    }
    // Touches and the stick have the same "x y" fields; only the point they fill differs.
    engine::ScreenPoint& point = event.kind == Kind::StickMoved ? event.stick : event.pixel;
    std::string extra;
    if (!(in >> point.x >> point.y) || (in >> extra)) {
        return "wants \"frame " + kind + " x y\", e.g. \"12 " + kind + " 270 480\"";
    }
    // The stick has to stay within -1 to 1 on both axes; a touch only has to be finite, so it may
    // lie outside the window.
    if (!isFinite(point.x) || !isFinite(point.y) ||
        (event.kind == Kind::StickMoved && (std::fabs(point.x) > 1.0f || std::fabs(point.y) > 1.0f))) {
        return event.kind == Kind::StickMoved ? "the stick's x and y go from -1 to 1"
                                              : "the position is no window position in pixels";
    }
    return "";
}

std::string parseMagic(const std::string& line, Recording& recording) {
    std::string magic;
    if (!readFields(line, magic, recording.format) || magic != kMagic) {
        return "is not a Gloomhold recording (wants \"" + std::string(kMagic) + " " +
               std::to_string(kFormat) + "\")";
    }
    // The format becomes an index into kHeaderLines in parseRecording, so one out of range must be
    // refused before the next line is looked at.
    if (recording.format < 1 || recording.format > kFormat) {
        return "recording format " + std::to_string(recording.format) +
               " is unknown to this version of Gloomhold (it reads formats 1 to " + std::to_string(kFormat) +
               ")";
    }
    return "";
}

std::string parseWindow(const std::string& line, Recording& recording) {
    std::string key;
    std::string size;
    char by = 0;
    std::istringstream dimensions;
    if (readFields(line, key, size) && key == "window") {
        // The size is one field and is split here: "540x960" gives 540, 'x' and 960. Both sides
        // must be from 1 to 16384, the same upper bound as kMaxSide in RememberedWindow.cpp.
        dimensions.str(size);
        if (dimensions >> recording.windowWidth >> by >> recording.windowHeight && by == 'x' &&
            recording.windowWidth > 0 && recording.windowHeight > 0 && recording.windowWidth <= 16384 &&
            recording.windowHeight <= 16384) {
            return "";
        }
    }
    return "wants \"window WIDTHxHEIGHT\"";
}

// The text after "key ", or false when the line is not of that key.
bool valueOf(const std::string& line, const std::string& key, std::string& value) {
    // Compares only the start of the line. The value is everything after the one blank, with its
    // own blanks kept, which readFields would split at.
    if (line.rfind(key + " ", 0) != 0) {
        return false;
    }
    value = line.substr(key.size() + 1);
    return true;
}

std::string parseSettings(const std::string& line, Recording& recording) {
    std::string json;
    std::string reason;
    if (!valueOf(line, "settings", json)) {
        return "wants \"settings {...}\"";
    }
    // On success this replaces the default "{}"; on failure the recording is refused, so it does
    // not matter that the default is still there.
    return CompactJsonObject(json, recording.start.settings, reason) ? ""
                                                                     : "the settings are damaged: " + reason;
}

// Checked before the start: a save the game would set aside would start another run than the recorded one.
std::string parseSave(const std::string& line, Recording& recording) {
    std::string json;
    if (!valueOf(line, "save", json)) {
        return "wants \"save none\" or \"save {...}\"";
    }
    if (json == "none") {
        // An empty savedRun is how RecordedStart says that there was no run to go on with.
        return "";
    }
    rapidjson::Document document;
    std::string reason;
    if (!RunSave::ParseShape(json, document, reason)) {
        return "the saved run it went on with is damaged: " + reason;
    }
    // The text goes on as it stood in the recording; it is not made compact again.
    recording.start.savedRun = json;
    return "";
}

// The header's lines in their order; the problem with the line, or "".
std::string parseHeader(int number, const std::string& line, Recording& recording) {
    std::string key;
    switch (number) {
    case 1:
        return parseMagic(line, recording);
    case 2:
        // readFields has to come first, since it is what fills `key`.
        return readFields(line, key, recording.version) && key == "version" ? "" : "wants \"version X.Y.Z\"";
    case 3:
        return readFields(line, key, recording.seed) && key == "seed" ? "" : "wants \"seed N\"";
    case 4:
        return parseWindow(line, recording);
    case 5:
        return parseSettings(line, recording);
    default:
        return parseSave(line, recording);
    }
}

// Works on a copy and keeps the header's values, but drops the events, so that a refused recording
// has nothing to play.
Recording refuse(Recording recording, const std::string& error) {
    recording.error = error;
    recording.events.clear();
    return recording;
}

} // namespace

Recording parseRecording(const std::string& text, const std::string& version) {
    Recording recording;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool ended = false;
    while (std::getline(lines, line)) {
        ++number;
        // Files with CRLF line ends leave a '\r' at the end of the line. It has to go before
        // parsing, or "save none" would not compare equal to "none".
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::string where = "line " + std::to_string(number) + ": ";
        if (number <= kHeaderLines[recording.format]) {
            const std::string problem = parseHeader(number, line, recording);
            if (!problem.empty()) {
                return refuse(recording, where + problem);
            }
            // Another version plays the same touches into another game: refused before anything starts.
            if (number == 2 && recording.version != version) {
                return refuse(recording, "this recording was made by Gloomhold " + recording.version +
                                             " and can only be replayed by that version (this is " + version +
                                             ")");
            }
            continue;
        }
        // Blank lines are skipped only here, after the header; within the header they reach
        // parseHeader and are refused. This comes before the check for `ended`, so blank lines may
        // follow "end".
        if (line.empty()) {
            continue;
        }
        if (ended) {
            return refuse(recording, where + "nothing may follow the \"end\" line");
        }
        std::string key;
        const long previous = recording.events.empty() ? 0 : recording.events.back().frame;
        // An event line starts with its frame number, so a line that starts with "end" can only be
        // meant as the last one. The end may share the last event's frame but not come before it.
        if (line.rfind("end", 0) == 0) {
            if (!readFields(line, key, recording.endFrame) || key != "end" || recording.endFrame < previous) {
                return refuse(recording, where + "wants \"end FRAME\", not before the last event");
            }
            ended = true;
            continue;
        }
        RecordedEvent event;
        const std::string problem = parseEvent(line, previous, event);
        if (!problem.empty()) {
            return refuse(recording, where + problem);
        }
        recording.events.push_back(event);
    }
    if (number < kHeaderLines[recording.format]) {
        return refuse(recording, "line " + std::to_string(number + 1) +
                                     ": the recording ends before its header (version, seed, window" +
                                     (recording.format > 1 ? ", settings, save)" : ")"));
    }
    // finish() writes this line, so a file from a run that never got there is refused here.
    if (!ended) {
        return refuse(recording, "line " + std::to_string(number + 1) +
                                     ": the recording has no \"end\" line (was the run cut off?)");
    }
    return recording;
}

Recording readRecording(const std::string& path, const std::string& version) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Recording recording;
        recording.error = "cannot be read";
        return recording;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return parseRecording(text.str(), version);
}

bool RecordingWriter::open(const std::string& path, const std::string& version, uint32_t seed,
                           int windowWidth, int windowHeight, const RecordedStart& start) {
    // A file already at this path is emptied.
    m_file.open(path, std::ios::binary | std::ios::trunc);
    if (!m_file) {
        m_error = "cannot be written";
        return false;
    }
    // These six lines are the header kHeaderLines counts for format 2, in the order parseHeader
    // expects. The settings and the saved run must hold no line break, since the parser takes each
    // from a single line.
    m_file << kMagic << ' ' << kFormat << "\nversion " << version << "\nseed " << seed << "\nwindow "
           << windowWidth << 'x' << windowHeight << "\nsettings " << start.settings << "\nsave "
           << (start.savedRun.empty() ? "none" : start.savedRun) << '\n';
    m_file.flush();
    return true;
}

void RecordingWriter::write(long frame, const engine::PlatformEvent& event) {
    const char* name = kindName(event.kind);
    if (!m_file.is_open() || !name) {
        return;
    }
    // Nine significant digits bring a float back exactly: 0.1f is written as 0.100000001 and reads
    // as the same value. With the stream's default of six, positions could come back slightly off
    // in the replay.
    m_file << std::setprecision(9) << frame << ' ' << name;
    if (event.kind == Kind::KeyPressed || event.kind == Kind::KeyReleased) {
        const engine::KeyPress& press = event.keyPress;
        m_file << ' ' << static_cast<int>(press.key) << (press.shift ? " shift" : "")
               << (press.ctrl ? " ctrl" : "") << (press.alt ? " alt" : "") << (press.repeat ? " repeat" : "");
    } else {
        const engine::ScreenPoint& point = event.kind == Kind::StickMoved ? event.stick : event.pixel;
        m_file << ' ' << point.x << ' ' << point.y;
    }
    m_file << '\n';
    m_file.flush();
}

// The "end" line is what makes the recording playable. The file is closed with it, so a later
// write() or finish() does nothing.
void RecordingWriter::finish(long frame) {
    if (m_file.is_open()) {
        m_file << "end " << frame << '\n';
        m_file.close();
    }
}

} // namespace desktop
