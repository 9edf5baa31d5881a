#pragma once

#include "Engine/Storage/SettingsJson.h"

#include <string>

namespace engine {

// Small persistent settings: float and integer values by key, kept in "settings.json" in the
// storage folder and rewritten atomically (temporary file, flush, rename) on every set.
// The folder is $GLOOMHOLD_DATA_DIR when set, else $XDG_DATA_HOME/gloomhold, else
// ~/.local/share/gloomhold; tests point it elsewhere with setStorageFolder.
// A missing file gives the defaults silently; an unreadable or corrupt one gives the defaults and one
// log line, and the keys that could be read are kept; a corrupt file is copied to
// "settings.json.corrupt" before the next set replaces it. Values that are not numbers (a hand edit,
// a later version) are kept as they are. Non-finite floats are refused with a log line: JSON cannot
// hold them. A folder that cannot be written keeps the values for this run and says so once.
// Nothing here throws.
class KeyValueStore {
public:
    static KeyValueStore& instance();

    // Switches to another folder (created when missing) and reloads from it. An empty folder means the
    // default one.
    void setStorageFolder(const std::string& folder);
    const std::string& getStorageFolder() const;
    std::string getFilePath() const;

    float getFloat(const std::string& key, float defaultValue) const;
    int getInteger(const std::string& key, int defaultValue) const;
    void setFloat(const std::string& key, float value);
    void setInteger(const std::string& key, int value);

    // Reads the file again (tests use it to simulate a restart).
    void reload();

private:
    KeyValueStore();
    void load() const;
    void ensureLoaded() const;
    const StoredSetting* find(const std::string& key) const;
    void store(const std::string& key, const StoredSetting& setting);

    std::string folder_;
    mutable StoredSettings settings_;
    mutable bool loaded_ = false;
    bool unkeptSaid_ = false; // whether the log has said that this folder keeps nothing
};

} // namespace engine
