// The --input script: one pointer event a line.
#include "FuzzSupport.h"

#include "InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    desktop::parseInputScript(fuzz::text(data, size));
    return 0;
}
