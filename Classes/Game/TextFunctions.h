#pragma once

#include "Game/ValueMap.h"

#include <string>
#include <vector>

// Text helpers for the data tables and the message templates. Texts are byte strings (UTF-8);
// nothing here looks beyond single bytes.

// Cuts text at every occurrence of delimiter into out (emptied first). Empty pieces are dropped, so
// blank lines, doubled delimiters and a trailing delimiter leave nothing behind.
void StringSplit(std::vector<std::string>& out, const std::string& text, const std::string& delimiter);

// Replaces every occurrence of from, left to right; inserted text is not searched again.
std::string ReplaceString(const std::string& text, const std::string& from, const std::string& to);

// Equal length and equal bytes once A-Z are folded to a-z.
bool IsEqualStringIgnoreCase(const std::string& a, const std::string& b);

// Appends every tag of text, from an open character to the next close character, both included.
void GetTagNames(std::vector<std::string>& out, const std::string& text, char open, char close);

// Fills a message template: every "<Tag>" that is a key of values is replaced by the value's text.
// Tags without a value stay as written.
std::string RegexFormatString(const std::string& format, const ValueMap& values);
