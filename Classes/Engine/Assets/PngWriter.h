#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes tightly packed RGBA rows, top row first, as a PNG file (screenshots). Returns false, with a
// log line, when the pixels do not match the size or the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

} // namespace engine
