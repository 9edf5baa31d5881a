// The property lists of the sprite sheets, parsed and then loaded into the frame cache against a
// real sheet texture, so that frame rectangles outside the texture are met too.
#include "FuzzSupport.h"

#include "Engine/Assets/SpriteFrame.h"
#include "Engine/Assets/SpriteSheetList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    const std::string xml = fuzz::text(data, size);
    std::vector<std::pair<std::string, engine::Rect>> frames;
    engine::parseSpriteSheetList(xml, "fuzz.plist", frames);
    fuzz::writeInput("Fuzz.plist", data, size);
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("Fuzz.plist",
                                                                 "Texture/SpriteSheet/Maptip.png");
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::ReleasePool::instance().drain();
    return 0;
}
