#include "Game/Config.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Log.h"

#include <yaml-cpp/yaml.h>

namespace {

constexpr const char* kConfigFile = "config.yml";

YAML::Node& configTree() {
    static YAML::Node tree;
    return tree;
}

YAML::Node parseConfig(const std::string& text) {
    if (text.empty()) {
        engine::log("Config: %s is missing or empty; every setting takes its default", kConfigFile);
        return YAML::Node();
    }
    try {
        YAML::Node tree = YAML::Load(text);
        if (!tree.IsMap()) {
            engine::log("Config: %s is not a mapping of settings; every setting takes its default",
                        kConfigFile);
            return YAML::Node();
        }
        return tree;
    } catch (const YAML::Exception& error) {
        engine::log("Config: %s is not valid YAML (%s); every setting takes its default", kConfigFile,
                    error.what());
        return YAML::Node();
    }
}

// Walks the path one key at a time. Only mappings have keys: a path through a sequence or an empty
// tree finds nothing, silently; a path that goes on below a plain value, or a value that cannot be
// read as T, is a mistake in the file and says so.
template <typename T>
T GetConfigData(const YAML::Node& node, const std::string& path, const T& defaultValue,
                const std::string& fullPath) {
    const auto slash = path.find('/');
    const std::string key = path.substr(0, slash);
    if (!node.IsMap()) {
        if (node.IsScalar()) {
            engine::log("Config: \"%s\" goes on below a plain value; using the default", fullPath.c_str());
        }
        return defaultValue;
    }
    const YAML::Node child = node[key];
    if (!child.IsDefined()) {
        return defaultValue;
    }
    if (slash != std::string::npos) {
        return GetConfigData(child, path.substr(slash + 1), defaultValue, fullPath);
    }
    // An empty value ("Version:") is no value at all; yaml-cpp would read it as the text "null".
    if (child.IsNull()) {
        engine::log("Config: \"%s\" has no value; using the default", fullPath.c_str());
        return defaultValue;
    }
    try {
        return child.as<T>();
    } catch (const YAML::Exception&) {
        engine::log("Config: \"%s\" cannot be read as the kind of value asked for; using the default",
                    fullPath.c_str());
        return defaultValue;
    }
}

template <typename T> T lookup(const std::string& path, const T& defaultValue) {
    return GetConfigData(static_cast<const YAML::Node&>(configTree()), path, defaultValue, path);
}

} // namespace

bool Config::Initialize() {
    const engine::Assets& assets = engine::Assets::instance();
    // reset() rebinds the tree; assigning would write the new content into the old node instead.
    configTree().reset(parseConfig(assets.readText(assets.fullPath(kConfigFile))));
    return true;
}

int Config::GetIntegerParameter(const std::string& path, int defaultValue) {
    return lookup(path, defaultValue);
}

float Config::GetFloatParameter(const std::string& path, float defaultValue) {
    return lookup(path, defaultValue);
}

bool Config::GetBoolParameter(const std::string& path, bool defaultValue) {
    return lookup(path, defaultValue);
}

std::string Config::GetStringParameter(const std::string& path, const std::string& defaultValue) {
    return lookup(path, defaultValue);
}
