/*
 * Writes and reads the small fields that the parts of a save are made of. The writers put a key
 * and its value into an object the caller has opened. The readers find a member through Member and
 * check its type before using it; a missing or wrong one is logged with its path and answered with
 * a fallback, null or false, so that one bad field does not stop the reading.
 */
#include "Game/Save/SaveFields.h"

#include "Engine/Core/Log.h"

#include <algorithm>

namespace save {

void WriteCell(SaveWriter& writer, const char* key, const Vec2i& cell) {
    writer.Key(key);
    writer.StartArray();
    writer.Int(cell.x);
    writer.Int(cell.y);
    writer.EndArray();
}

void WriteText(SaveWriter& writer, const char* key, const std::string& text) {
    writer.Key(key);
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

void WriteInt(SaveWriter& writer, const char* key, int value) {
    writer.Key(key);
    writer.Int(value);
}

// Null for a value that is no object, which lets callers go down level by level. The result points
// into the document and lasts only as long as that does.
const SaveValue* Member(const SaveValue& object, const char* key) {
    if (!object.IsObject()) {
        return nullptr;
    }
    const auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

const SaveValue* ArrayMember(const SaveValue& object, const char* key, const std::string& where) {
    const SaveValue* value = Member(object, key);
    if (!value || !value->IsArray()) {
        engine::log("RunSave: %s.%s is no list; read as empty", where.c_str(), key);
        return nullptr;
    }
    return value;
}

// `low` must not be above `high`, as std::clamp requires. With 1 to 99, a saved 250 gives 99,
// while 2.5 or a text gives the fallback, which is returned without being clamped.
int ReadInt(const SaveValue& object, const char* key, int low, int high, int fallback,
            const std::string& where) {
    const SaveValue* value = Member(object, key);
    if (!value || !value->IsInt64()) {
        engine::log("RunSave: %s.%s is missing or no whole number; using %d", where.c_str(), key, fallback);
        return fallback;
    }
    // Read as 64 bits, so a number too large for an int is clamped to the range and not replaced
    // by the fallback.
    const int64_t given = value->GetInt64();
    const int64_t kept = std::clamp<int64_t>(given, low, high);
    if (kept != given) {
        engine::log("RunSave: %s.%s %lld is outside %d to %d; using %lld", where.c_str(), key,
                    static_cast<long long>(given), low, high, static_cast<long long>(kept));
    }
    return static_cast<int>(kept);
}

std::string ReadText(const SaveValue& object, const char* key, const std::string& where) {
    const SaveValue* value = Member(object, key);
    if (!value || !value->IsString()) {
        engine::log("RunSave: %s.%s is missing or no text; read as empty", where.c_str(), key);
        return std::string();
    }
    return std::string(value->GetString(), value->GetStringLength());
}

// On false `out` is left unchanged. Only the form is checked; whether the cell lies on the floor
// is for the caller to ask.
bool ReadCell(const SaveValue& object, const char* key, Vec2i& out, const std::string& where) {
    const SaveValue* value = Member(object, key);
    if (!value || !value->IsArray() || value->Size() != 2 || !(*value)[0].IsInt() || !(*value)[1].IsInt()) {
        engine::log("RunSave: %s.%s is no cell [x, y]", where.c_str(), key);
        return false;
    }
    out = Vec2i((*value)[0].GetInt(), (*value)[1].GetInt());
    return true;
}

} // namespace save
