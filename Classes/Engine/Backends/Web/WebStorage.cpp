/*
 * Forwards the folder name, as a C string, and the `ready` callback to JavaScript.
 */
#include "Engine/Backends/Web/WebStorage.h"

// web_storage.js
extern "C" void gloomhold_storage_mount(const char* folder, void (*ready)());

namespace engine {

void mountWebStorage(const std::string& folder, void (*ready)()) {
    gloomhold_storage_mount(folder.c_str(), ready);
}

} // namespace engine
