// The image loading path: the size read from the header when the texture is made, then the decode
// the renderer asks for.
#include "FuzzSupport.h"

#include "Engine/Assets/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    fuzz::writeInput("Fuzz.png", data, size);
    if (engine::Texture* texture = engine::Texture::createFromFile("Fuzz.png")) {
        std::vector<uint8_t> rgba;
        texture->loadPixels(rgba);
    }
    engine::ReleasePool::instance().drain();
    return 0;
}
