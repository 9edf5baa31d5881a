#pragma once

#include "Engine/Core/VariantValue.h"

#include <map>
#include <string>

// Text keys to variant values: the tag values of a log message ("<Self>" → a name) and the
// parameters of an item component ("Value" → "10").
using ValueMap = std::map<std::string, engine::VariantValue>;
