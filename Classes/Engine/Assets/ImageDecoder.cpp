#include "Engine/Assets/ImageDecoder.h"

#include "Engine/Assets/Assets.h"

#include <stb/stb_image.h>

#include <climits>
#include <memory>

namespace engine {

bool decodeImageFile(const std::string& path, DecodedImage& out, std::string& error) {
    const std::vector<uint8_t> bytes = Assets::instance().readBytes(path);
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = bytes.empty() ? "missing or empty" : "too large";
        return false;
    }
    // Only the PNG and JPEG loaders are built, and each claims a file by the signature its header was
    // read by: a damaged file never reaches a parser for some other format.
    int channels = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &out.width, &out.height,
                              &channels, 4),
        &stbi_image_free);
    if (!pixels) {
        // An unknown chunk's reason is its name: empty where the file ends before a chunk.
        const char* reason = stbi_failure_reason();
        error = reason && *reason ? reason : "damaged image data";
        return false;
    }
    out.rgba.assign(pixels.get(), pixels.get() + static_cast<size_t>(out.width) * out.height * 4);
    return true;
}

} // namespace engine
