#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // straight alpha, top row first
};

// Decodes a PNG or JPEG file read through Assets. False, with the reason in `error`, when the file is
// missing, empty, of another kind or damaged.
bool decodeImageFile(const std::string& path, DecodedImage& out, std::string& error);

} // namespace engine
