// The settings file: parsed, written back and parsed again (what the game does on the next set),
// and loaded by the store itself, which keeps a damaged file aside.
#include "FuzzSupport.h"

#include "Engine/Storage/KeyValueStore.h"
#include "Engine/Storage/SettingsJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    engine::StoredSettings settings;
    std::string error;
    engine::parseSettingsJson(fuzz::text(data, size), settings, error);
    engine::StoredSettings again;
    if (!engine::parseSettingsJson(engine::writeSettingsJson(settings), again, error)) {
        std::abort(); // what the game writes it must read back
    }
    fuzz::writeInput("settings/settings.json", data, size);
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    store.setStorageFolder(fuzz::inputFolder() + "/settings");
    store.getFloat("ActionTime", 0.4f);
    store.getInteger("MiniMapOpacity", 127);
    return 0;
}
