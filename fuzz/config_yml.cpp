// config.yml, read as the game reads it at start, then looked up with each kind of value.
#include "FuzzSupport.h"

#include "Game/Config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    fuzz::writeInput("config.yml", data, size);
    Config::Initialize();
    Config::GetIntegerParameter("InGame/MessageLog/ShowSecond", 3);
    Config::GetFloatParameter("InGame/ActionTime", 0.4f);
    Config::GetBoolParameter("InGame/MiniMap/Show", true);
    Config::GetStringParameter("Title/Caption", "");
    Config::GetIntegerParameter("a/b/c/d", 0);
    return 0;
}
