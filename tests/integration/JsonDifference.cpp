/*
 * Walks two JSON values together, depth first, and describes the first place where they part.
 * Children are compared by recursion with a longer path, and the first non-empty answer goes
 * straight back up, so nothing after it is visited.
 */
#include "integration/JsonDifference.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace runtest {

namespace {

std::string text(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    std::string written(buffer.GetString(), buffer.GetSize());
    // Long values are cut to 80 characters and three dots to keep a failure message readable.
    return written.size() > 80 ? written.substr(0, 80) + "..." : written;
}

std::string differs(const std::string& path, const rapidjson::Value& expected,
                    const rapidjson::Value& actual) {
    return (path.empty() ? "(top)" : path) + ": " + text(expected) + " vs " + text(actual);
}

} // namespace

std::string FirstJsonDifference(const rapidjson::Value& expected, const rapidjson::Value& actual,
                                const std::string& path) {
    // RapidJSON gives true and false separate types, so they already differ here. Whole and
    // fractional numbers share one type and go on to the last comparison, where 1 equals 1.0.
    if (expected.GetType() != actual.GetType()) {
        return differs(path, expected, actual);
    }
    if (expected.IsObject()) {
        for (const auto& member : expected.GetObject()) {
            const std::string at = (path.empty() ? "" : path + ".") + member.name.GetString();
            const auto other = actual.FindMember(member.name);
            if (other == actual.MemberEnd()) {
                return at + ": missing";
            }
            const std::string found = FirstJsonDifference(member.value, other->value, at);
            if (!found.empty()) {
                return found;
            }
        }
        // The first pass cannot see members that exist only in the actual value; this one looks
        // for those alone.
        for (const auto& member : actual.GetObject()) {
            if (!expected.HasMember(member.name)) {
                return (path.empty() ? "" : path + ".") + member.name.GetString() + ": unexpected";
            }
        }
        return "";
    }
    if (expected.IsArray()) {
        // Equal sizes are also what makes the index valid in both arrays below.
        if (expected.Size() != actual.Size()) {
            return path + ": " + std::to_string(expected.Size()) + " elements vs " +
                   std::to_string(actual.Size());
        }
        for (rapidjson::SizeType i = 0; i < expected.Size(); ++i) {
            const std::string found =
                FirstJsonDifference(expected[i], actual[i], path + "[" + std::to_string(i) + "]");
            if (!found.empty()) {
                return found;
            }
        }
        return "";
    }
    return expected == actual ? "" : differs(path, expected, actual);
}

} // namespace runtest
