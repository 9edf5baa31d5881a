#pragma once

#include <string>

namespace engine {

// A folder of the program's own files (settings, a saved run) kept in the browser's storage
// (IndexedDB) across visits (web_storage.js). Whatever is written there is stored shortly after
// the file is closed or renamed into place, which is how the engine's atomic writer ends.
// Storage that the browser forbids (a private window) or that is full leaves the folder working
// for this visit only, with one console line; the game then starts from its defaults.
// `ready` runs once the stored files are back in the folder, or failed to come back.
void mountWebStorage(const std::string& folder, void (*ready)());

} // namespace engine
