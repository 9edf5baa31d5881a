/*
 * Checks the pixel buffer against the given size, encodes it to PNG wholly in memory and only then
 * opens the target file, so a wrong size or a failed encoding leaves an existing file as it was.
 */
#include "Engine/Assets/PngWriter.h"

#include "Engine/Core/Log.h"

#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // The product is computed in size_t, because int could overflow for a large image; 2 x 3
    // pixels need exactly 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        log("Screenshot: %d x %d pixels do not match %zu bytes; \"%s\" not written", width, height,
            rgba.size(), path.c_str());
        return false;
    }
    std::vector<uint8_t> png;
    if (!stbi_write_png_to_func(&appendBytes, &png, width, height, 4, rgba.data(), width * 4)) {
        log("Screenshot: cannot encode %d x %d pixels for \"%s\"", width, height, path.c_str());
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        log("Screenshot: cannot write \"%s\": %s", path.c_str(), std::strerror(errno));
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // Kept because fclose may change errno, and a failed write should be reported with its own
    // reason.
    const int writeError = errno;
    if (std::fclose(file) != 0 || !written) {
        log("Screenshot: cannot write \"%s\": %s", path.c_str(), std::strerror(written ? errno : writeError));
        return false;
    }
    return true;
}

} // namespace engine
