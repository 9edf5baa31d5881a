#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// File access for everything the game ships: relative paths are resolved against an ordered list of
// search paths (the Resources folder by default; `--resources DIR` and tests override it).
// A missing file reads as empty; nothing here throws or aborts.
class Assets {
public:
    static Assets& instance();

    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const;

    // The first existing file among <search path>/<relative>; an existing absolute path is returned
    // as it is. Empty when nothing matches.
    std::string fullPath(const std::string& relative) const;
    bool exists(const std::string& relative) const;
    // Whole file contents; empty when the file is missing or unreadable.
    std::string readText(const std::string& relative) const;
    std::vector<uint8_t> readBytes(const std::string& relative) const;

private:
    std::vector<std::string> searchPaths_;
};

} // namespace engine
