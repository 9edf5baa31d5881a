#pragma once

#include <string>

namespace engine {

// Replaces the file at `path` with `contents` so that a crash or a full disk at any moment leaves
// either the old file or the new one, never a mix: a temporary file in the same folder is written,
// flushed and synced, then renamed over the old one. Returns false (the old file untouched) on any
// failure, with the reason in `failure` when one is given, else in a log line.
bool writeFileAtomically(const std::string& path, const std::string& contents,
                         std::string* failure = nullptr);

} // namespace engine
