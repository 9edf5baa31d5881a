#pragma once

#include <rapidjson/document.h>

#include <string>

namespace runtest {

// The path of the first place where two JSON values differ ("run.actors[2].energy: 10 vs 20"), or
// empty when they are the same throughout: every member of every object, both ways, and every
// element of every array.
std::string FirstJsonDifference(const rapidjson::Value& expected, const rapidjson::Value& actual,
                                const std::string& path = "");

} // namespace runtest
