/*
 * Keeps settings in a map in memory and mirrors them to one JSON file. Getters go through find and
 * setters through store, and both call ensureLoaded first, so the first access reads the file. A
 * setter then writes the whole map out again before it returns. Changing the folder throws the map
 * away and loads the new folder's file.
 */
#include "Engine/Storage/KeyValueStore.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/VariantValue.h"
#include "Engine/Storage/AtomicFile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

constexpr const char* kFileName = "settings.json";

// An unset variable and an empty one both come back as an empty string, so callers need just one
// check.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The override is taken as it stands, while the other two places get a subfolder. With only HOME
// set, to /home/me, the result is /home/me/.local/share/gloomhold.
std::string defaultFolder() {
    const std::string overridden = environment("GLOOMHOLD_DATA_DIR");
    if (!overridden.empty()) {
        return overridden;
    }
    const std::string xdg = environment("XDG_DATA_HOME");
    if (!xdg.empty()) {
        return xdg + "/gloomhold";
    }
    const std::string home = environment("HOME");
    // Without a home the settings live beside the program's working folder rather than nowhere.
    return home.empty() ? "gloomhold-data" : home + "/.local/share/gloomhold";
}

// A folder that already exists is no error here, so this can run before every write. `failure` is
// set only when the result is false.
bool ensureFolder(const std::string& folder, std::string& failure) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        failure = "cannot create the folder \"" + folder + "\": " + error.message();
        return false;
    }
    return true;
}

enum class FileState { Missing, Unreadable, Read };

// Text is appended, so `text` must come in empty. After Unreadable it may hold the part read
// before the error.
FileState readFile(const std::string& path, std::string& text) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return FileState::Missing;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return FileState::Unreadable;
    }
    char chunk[4096];
    size_t read = 0;
    while ((read = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        text.append(chunk, read);
    }
    // fread returns 0 both at the end and on an error. Only ferror tells them apart, and it must
    // be asked before the file is closed.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return failed ? FileState::Unreadable : FileState::Read;
}

// Keeps the damaged file for whoever wants to look at it; the next set would otherwise replace it.
std::string keepCorruptCopy(const std::string& path) {
    const std::string copy = path + ".corrupt";
    std::error_code error;
    // A copy leaves the original in place, and an earlier copy is overwritten, so just the latest
    // damaged file is kept.
    std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing, error);
    return error ? std::string() : copy;
}

} // namespace

KeyValueStore& KeyValueStore::instance() {
    static KeyValueStore store;
    return store;
}

// The file is read on first use, so a test that sets its own folder first never touches the player's.
KeyValueStore::KeyValueStore() : folder_(defaultFolder()) {}

void KeyValueStore::setStorageFolder(const std::string& folder) {
    folder_ = folder.empty() ? defaultFolder() : folder;
    // The new folder gets its own warning if it cannot be written either.
    unkeptSaid_ = false;
    std::string failure;
    // A failure here does not stop the switch: the old folder's values are still dropped, and
    // store tries to create the folder again on each set.
    if (!ensureFolder(folder_, failure)) {
        log("KeyValueStore: %s", failure.c_str());
    }
    reload();
}

const std::string& KeyValueStore::getStorageFolder() const {
    return folder_;
}

std::string KeyValueStore::getFilePath() const {
    return folder_ + "/" + kFileName;
}

void KeyValueStore::reload() {
    load();
}

void KeyValueStore::load() const {
    // The parser only adds to the map, so keys of the previous file have to go first.
    settings_.clear();
    // Set before the outcome is known, so that a missing or unreadable file is not tried again on
    // every get.
    loaded_ = true;
    const std::string path = getFilePath();
    std::string text;
    switch (readFile(path, text)) {
    case FileState::Missing:
        return;
    case FileState::Unreadable:
        log("KeyValueStore: cannot read \"%s\": %s; using the defaults", path.c_str(), std::strerror(errno));
        return;
    case FileState::Read:
        break;
    }
    std::string error;
    if (!parseSettingsJson(text, settings_, error)) {
        const std::string copy = keepCorruptCopy(path);
        log("KeyValueStore: \"%s\" is damaged (%s); kept the %zu setting(s) read before the fault, the rest "
            "take their defaults%s%s",
            path.c_str(), error.c_str(), settings_.size(),
            copy.empty() ? "" : "; the damaged file is saved as ", copy.c_str());
    }
}

void KeyValueStore::ensureLoaded() const {
    if (!loaded_) {
        load();
    }
}

// The pointer leads into the map and holds until the next load clears it.
const StoredSetting* KeyValueStore::find(const std::string& key) const {
    ensureLoaded();
    const auto found = settings_.find(key);
    if (found == settings_.end()) {
        return nullptr;
    }
    if (found->second.kind == StoredSetting::Kind::OtherJson) {
        log("KeyValueStore: \"%s\" holds %s, not a number; using the default", key.c_str(),
            found->second.json.c_str());
        return nullptr;
    }
    return &found->second;
}

float KeyValueStore::getFloat(const std::string& key, float defaultValue) const {
    const StoredSetting* setting = find(key);
    if (!setting) {
        return defaultValue;
    }
    // A whole number typed by hand still serves as a float. Above 16777216 not every int fits:
    // 16777217 comes back as 16777216.
    return setting->kind == StoredSetting::Kind::Integer ? static_cast<float>(setting->integer)
                                                         : setting->real;
}

int KeyValueStore::getInteger(const std::string& key, int defaultValue) const {
    const StoredSetting* setting = find(key);
    if (!setting) {
        return defaultValue;
    }
    return setting->kind == StoredSetting::Kind::Integer ? setting->integer
                                                         : VariantValue(setting->real).asInt();
}

void KeyValueStore::setFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        log("KeyValueStore: refusing to store %f for \"%s\"; the old value stays", static_cast<double>(value),
            key.c_str());
        return;
    }
    StoredSetting setting;
    setting.kind = StoredSetting::Kind::Float;
    setting.real = value;
    store(key, setting);
}

void KeyValueStore::setInteger(const std::string& key, int value) {
    StoredSetting setting;
    setting.kind = StoredSetting::Kind::Integer;
    setting.integer = value;
    store(key, setting);
}

void KeyValueStore::store(const std::string& key, const StoredSetting& setting) {
    // Loading must come before the change. A later load would clear the new value, and the write
    // below would drop every other key from the file.
    ensureLoaded();
    settings_[key] = setting;
    std::string failure;
    // When the folder fails, the write is skipped and `failure` keeps the folder's reason.
    const bool kept = ensureFolder(folder_, failure) &&
                      writeFileAtomically(getFilePath(), writeSettingsJson(settings_), &failure);
    // The value still holds for this run. The player hears once that it will not outlast it, not at
    // every slider step.
    if (!kept && !unkeptSaid_) {
        log("KeyValueStore: %s; settings will not be kept after this run", failure.c_str());
        unkeptSaid_ = true;
    }
}

} // namespace engine
