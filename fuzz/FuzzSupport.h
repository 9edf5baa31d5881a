#pragma once

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fuzz {

// The readers log every fault they meet; a fuzzer meets millions, so the log stays quiet.
inline void quietLog() {
    engine::setLogQuiet(true);
}

// A folder of this process's own, searched before the game's Resources, where each input is written
// under the name the reader looks for.
inline const std::string& inputFolder() {
    // Never freed: the clean-up at exit runs after static objects are gone.
    static const std::string* folder = [] {
        std::string pattern = "/tmp/gloomhold-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        engine::Assets::instance().setSearchPaths({pattern, GLOOMHOLD_RESOURCES});
        auto* made = new std::string(pattern);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(inputFolder(), ignored);
        });
        return made;
    }();
    return *folder;
}

// Writes the input as `relative` in the input folder (making its folders) and returns the full path.
inline std::string writeInput(const std::string& relative, const uint8_t* data, size_t size) {
    const std::string path = inputFolder() + "/" + relative;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

} // namespace fuzz
