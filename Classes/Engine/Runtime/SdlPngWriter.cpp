/*
 * Checks that a block of RGBA pixels matches its stated size, wraps it in an SDL surface without
 * copying and saves that as a PNG; each failure is logged and returned as false.
 */
#include "Engine/Runtime/SdlPngWriter.h"

#include "Engine/Core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // Widened to size_t before multiplying, so that large sides do not overflow int; 2 x 3 pixels
    // need 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        log("Screenshot: %d x %d pixels do not match %zu bytes; \"%s\" not written", width, height,
            rgba.size(), path.c_str());
        return false;
    }
    // SDL only reads from the surface; the cast is for its C signature.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width,
                                                              height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("Screenshot: no surface for \"%s\": %s", path.c_str(), SDL_GetError());
        return false;
    }
    const bool written = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!written) {
        log("Screenshot: cannot write \"%s\": %s", path.c_str(), IMG_GetError());
    }
    // Frees only the surface; the pixels still belong to `rgba`.
    SDL_FreeSurface(surface);
    return written;
}

} // namespace engine
