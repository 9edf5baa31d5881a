// Text as the labels lay it out with the game's font: line breaking by the Unicode rules over any
// code point of any plane, measuring, and rendering at a size drawn from the input.
#include "FuzzSupport.h"

#include "Engine/Assets/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    fuzz::inputFolder();
    if (size < 2) {
        return 0;
    }
    engine::TextStyle style;
    style.fontFile = "fonts/mplus-2p-regular.ttf";
    style.fontSize = 8.0f + static_cast<float>(data[0] % 64);
    style.maxLineWidth = static_cast<float>(data[1]) * 4.0f;
    const std::string text = fuzz::text(data + 2, size - 2);
    engine::TextLayoutResult result;
    engine::TextLayout& layout = engine::TextLayout::instance();
    layout.layout(style, text, result);
    layout.estimateLineCount(style, text);
    layout.render(style, result, 1.0f);
    engine::ReleasePool::instance().drain();
    return 0;
}
