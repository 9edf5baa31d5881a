#pragma once

#include <string>

namespace engine {

// Reads an image's size from the first bytes of its file, without decoding it: headless runs know
// every sprite's size and never pay for decoding. PNG and baseline/progressive JPEG.
// Returns false when the file is missing, truncated or of another kind; `format` (when given) says
// which of the two it is.
enum class ImageFormat { Png, Jpeg };
bool readImageSize(const std::string& path, int& width, int& height, ImageFormat* format = nullptr);

} // namespace engine
