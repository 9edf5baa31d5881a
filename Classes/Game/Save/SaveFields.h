#pragma once

#include "Game/Vec2i.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

// The pieces every part of a saved run is written with and read back through. A saved run is a
// file the player can edit or damage, so reading never trusts it: a missing, mistyped or impossible
// field gives the nearest sensible value and one log line naming the field.
using SaveWriter = rapidjson::Writer<rapidjson::StringBuffer>;
using SaveValue = rapidjson::Value;

namespace save {

void WriteCell(SaveWriter& writer, const char* key, const Vec2i& cell);
void WriteText(SaveWriter& writer, const char* key, const std::string& text);
void WriteInt(SaveWriter& writer, const char* key, int value);

// The member of that name when the value is an object holding one; null otherwise.
const SaveValue* Member(const SaveValue& object, const char* key);
// The member when it is an array; null (with a log line naming `where`.key) otherwise.
const SaveValue* ArrayMember(const SaveValue& object, const char* key, const std::string& where);

// The integer member, clamped to [low, high]; `fallback` when it is missing or no whole number.
// Either fault writes one line.
int ReadInt(const SaveValue& object, const char* key, int low, int high, int fallback,
            const std::string& where);
// The text member; empty (with a line) when it is missing or no text.
std::string ReadText(const SaveValue& object, const char* key, const std::string& where);
// A cell written as [x, y]; false (with a line) when it is missing or malformed.
bool ReadCell(const SaveValue& object, const char* key, Vec2i& out, const std::string& where);

} // namespace save
