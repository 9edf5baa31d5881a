#pragma once

#include <string>

// The game's tunable numbers and fixed texts, read once from "config.yml" among the assets.
// Lookups take a slash-separated path ("InGame/MessageLog/ShowSecond") and the default the call site
// wants; a missing file, a missing key or a value of the wrong kind gives that default.
class Config {
public:
    Config() = delete;

    // Reads "config.yml", replacing any tree read before. Always true: without a usable file every
    // lookup gives its default.
    static bool Initialize();

    static int GetIntegerParameter(const std::string& path, int defaultValue);
    static float GetFloatParameter(const std::string& path, float defaultValue);
    static bool GetBoolParameter(const std::string& path, bool defaultValue);
    static std::string GetStringParameter(const std::string& path, const std::string& defaultValue);
};
