// The HTML page of the licence view, parsed into the blocks the view lays out.
#include "FuzzSupport.h"

#include "Engine/Scene/HtmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    engine::parseHtml(fuzz::text(data, size));
    return 0;
}
