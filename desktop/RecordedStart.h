#pragma once

#include <string>

namespace desktop {

// What a run found in the data folder when it started and plays differently by: the settings (the
// walking speed, the minimap) and the saved run the title goes on with. Each is one line of compact
// JSON, so that a recording can carry it.
struct RecordedStart {
    std::string settings = "{}";
    std::string savedRun; // empty: there was none the game would go on with
};

// The data folder as it stands now. A settings file that is no JSON object counts as none, and so
// does a save the title would set aside: the game starts as without them.
RecordedStart ReadRecordedStart();

// Compact JSON of one object, on one line; false with the reason when the text is no JSON object.
bool CompactJsonObject(const std::string& text, std::string& compact, std::string& reason);

// A replay's own data folder, made in the temporary folder with the recorded settings and saved run
// and used by the game while this lives, then removed: a replay neither reads nor changes the
// player's settings or saved run.
class ReplayDataFolder {
public:
    ReplayDataFolder() = default;
    ReplayDataFolder(const ReplayDataFolder&) = delete;
    ReplayDataFolder& operator=(const ReplayDataFolder&) = delete;
    ~ReplayDataFolder();

    // False, with the reason in error(), when the folder or its files cannot be made.
    bool open(const RecordedStart& start);
    const std::string& error() const { return m_error; }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    std::string m_playersFolder; // the data folder to go back to
    std::string m_error;
};

} // namespace desktop
