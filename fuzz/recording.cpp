// A recording given to --replay: the header, one input event a line, the end. Read once as this
// version reads it (most inputs stop at the version line), and once as the version the input names
// would, so that the events behind the header are read too.
#include "FuzzSupport.h"

#include "Recording.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    const std::string text = fuzz::text(data, size);
    desktop::parseRecording(text, GLOOMHOLD_VERSION);
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    const std::string named = line.rfind("version ", 0) == 0 ? line.substr(8) : std::string();
    desktop::parseRecording(text, named);
    return 0;
}
