/*
 * Takes down the settings and the saved run as compact JSON for a recording, and gives a replay a
 * temporary folder filled with them. Both halves work on the one KeyValueStore instance, whose
 * storage folder is switched while a ReplayDataFolder is open. The files are written before the
 * switch, and the player's folder is put back before the temporary one is deleted.
 */
#include "RecordedStart.h"

#include "Engine/Core/JsonDepthLimit.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Game/Save/RunSave.h"

#include <rapidjson/document.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace desktop {
namespace {

// A file that cannot be opened gives "", which is no JSON object, so ReadRecordedStart keeps the
// default "{}".
std::string readSettingsFile() {
    std::ifstream file(engine::KeyValueStore::instance().getFilePath(), std::ios::binary);
    std::ostringstream text;
    if (file) {
        text << file.rdbuf();
    }
    return text.str();
}

std::string readSavedRun() {
    std::string text;
    rapidjson::Document document;
    std::string reason;
    std::string compact;
    // The steps build on each other: the text is read, its shape checked, then the blanks taken
    // out. A failure in one of them counts as no saved run.
    if (!RunSave::ReadText(text) || !RunSave::ParseShape(text, document, reason) ||
        !CompactJsonObject(text, compact, reason)) {
        return "";
    }
    return compact;
}

// Only the blanks between the tokens go: the numbers keep their text, so that the game reads back the
// very values it would have read from the file.
std::string withoutBlanks(const std::string& json) {
    std::string compact;
    bool inString = false;
    bool escaped = false;
    for (const char c : json) {
        if (inString) {
            inString = escaped || c != '"';
            escaped = !escaped && c == '\\';
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            continue;
        } else {
            inString = c == '"';
        }
        compact += c;
    }
    return compact;
}

} // namespace

// Parses only to check the text; the result is made from the text itself. `compact` is left
// untouched on failure.
bool CompactJsonObject(const std::string& text, std::string& compact, std::string& reason) {
    engine::LimitedJsonParse<rapidjson::kParseValidateEncodingFlag> parse(text);
    rapidjson::Document document;
    document.Populate(parse);
    reason = parse.failure();
    if (!reason.empty()) {
        return false;
    }
    if (!document.IsObject()) {
        reason = "it is no JSON object";
        return false;
    }
    compact = withoutBlanks(text);
    return true;
}

RecordedStart ReadRecordedStart() {
    RecordedStart start;
    std::string reason;
    std::string settings;
    if (CompactJsonObject(readSettingsFile(), settings, reason)) {
        start.settings = settings;
    }
    start.savedRun = readSavedRun();
    return start;
}

bool ReplayDataFolder::open(const RecordedStart& start) {
    std::error_code error;
    std::string folder = (std::filesystem::temp_directory_path(error) / "gloomhold-replay-XXXXXX").string();
    // mkdtemp writes the name it chose over the XXXXXX, so `folder` holds the real path
    // afterwards.
    if (error || !mkdtemp(folder.data())) {
        m_error = "cannot make a data folder of its own in the temporary folder";
        return false;
    }
    // Set before the files are written, so that the destructor removes the folder even when
    // filling it fails.
    m_path = folder;
    std::string failure;
    if (!engine::writeFileAtomically(m_path + "/settings.json", start.settings, &failure) ||
        (!start.savedRun.empty() &&
         !engine::writeFileAtomically(m_path + "/" + RunSave::kFileName, start.savedRun, &failure))) {
        m_error = "cannot fill its data folder \"" + m_path + "\": " + failure;
        return false;
    }
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    // Must be read before the switch below, or there would be no way back to the player's folder.
    m_playersFolder = store.getStorageFolder();
    store.setStorageFolder(m_path);
    engine::log("Replay: plays in a data folder of its own, \"%s\", with the recorded settings and %s; "
                "removed afterwards, the player's own settings and saved run untouched",
                m_path.c_str(), start.savedRun.empty() ? "no saved run" : "the recorded saved run");
    return true;
}

ReplayDataFolder::~ReplayDataFolder() {
    if (m_path.empty()) {
        return;
    }
    // Empty when open() failed before it switched the store; then there is nothing to put back.
    if (!m_playersFolder.empty()) {
        engine::KeyValueStore::instance().setStorageFolder(m_playersFolder);
    }
    std::error_code error;
    // A failure to delete goes into `error` and is dropped instead of being thrown out of the
    // destructor.
    std::filesystem::remove_all(m_path, error);
}

} // namespace desktop
