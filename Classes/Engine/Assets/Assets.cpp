/*
 * Resolves names against an ordered folder list and reads whole files. Both readers and exists()
 * go through fullPath(), which checks the disk on each call and gives an empty string when nothing
 * matches. readWholeFile() takes that empty path as its cue to return an empty buffer, so the
 * result alone doesn't tell a missing file from an empty one.
 */
#include "Engine/Assets/Assets.h"

#include "Engine/Core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

namespace engine {
namespace {

bool isRegularFile(const std::string& path) {
    std::error_code error;
    // The error_code overload returns false on failure instead of throwing, so an inaccessible
    // path simply doesn't match.
    return std::filesystem::is_regular_file(path, error);
}

std::string joinPath(const std::string& folder, const std::string& relative) {
    if (folder.empty()) {
        return relative;
    }
    // Both "data" and "data/" turn "a.png" into "data/a.png".
    return folder.back() == '/' ? folder + relative : folder + "/" + relative;
}

// Reads a whole file into `out`. A missing file reads as empty without a word (callers decide whether
// that is worth reporting); a file that exists but cannot be read is logged.
template <typename Buffer> Buffer readWholeFile(const std::string& path) {
    Buffer out;
    if (path.empty()) {
        return out;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        log("Assets: cannot open \"%s\": %s", path.c_str(), std::strerror(errno));
        return out;
    }
    char chunk[64 * 1024];
    size_t read = 0;
    while ((read = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        out.insert(out.end(), chunk, chunk + read);
    }
    if (std::ferror(file)) {
        log("Assets: error while reading \"%s\"; treating it as empty", path.c_str());
        // Drops what was read before the error, so a caller gets the whole file or nothing, never
        // a truncated one.
        out.clear();
    }
    std::fclose(file);
    return out;
}

} // namespace

Assets& Assets::instance() {
    static Assets assets;
    return assets;
}

void Assets::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_ = std::move(paths);
}

void Assets::addSearchPath(const std::string& path, bool front) {
    // A folder already listed moves rather than being searched twice.
    searchPaths_.erase(std::remove(searchPaths_.begin(), searchPaths_.end(), path), searchPaths_.end());
    if (front) {
        // fullPath() stops at the first match, so a folder put in front overrides files of the
        // same name in later folders.
        searchPaths_.insert(searchPaths_.begin(), path);
    } else {
        searchPaths_.push_back(path);
    }
}

const std::vector<std::string>& Assets::getSearchPaths() const {
    return searchPaths_;
}

std::string Assets::fullPath(const std::string& relative) const {
    if (relative.empty()) {
        return std::string();
    }
    if (relative.front() == '/') {
        return isRegularFile(relative) ? relative : std::string();
    }
    for (const std::string& folder : searchPaths_) {
        const std::string candidate = joinPath(folder, relative);
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    return std::string();
}

bool Assets::exists(const std::string& relative) const {
    return !fullPath(relative).empty();
}

std::string Assets::readText(const std::string& relative) const {
    return readWholeFile<std::string>(fullPath(relative));
}

std::vector<uint8_t> Assets::readBytes(const std::string& relative) const {
    return readWholeFile<std::vector<uint8_t>>(fullPath(relative));
}

} // namespace engine
