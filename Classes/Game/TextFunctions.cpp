#include "Game/TextFunctions.h"

#include <algorithm>

void StringSplit(std::vector<std::string>& out, const std::string& text, const std::string& delimiter) {
    out.clear();
    // An empty delimiter would match everywhere without advancing; treat the text as one piece.
    if (delimiter.empty()) {
        if (!text.empty()) {
            out.push_back(text);
        }
        return;
    }
    std::string::size_type start = 0;
    while (true) {
        const auto found = text.find(delimiter, start);
        if (found == std::string::npos) {
            out.push_back(text.substr(start));
            break;
        }
        out.push_back(text.substr(start, found - start));
        start = found + delimiter.size();
    }
    out.erase(std::remove_if(out.begin(), out.end(), [](const std::string& piece) { return piece.empty(); }),
              out.end());
}

std::string ReplaceString(const std::string& text, const std::string& from, const std::string& to) {
    std::string result = text;
    // Nothing to look for: an empty search text would otherwise never stop matching.
    if (from.empty()) {
        return result;
    }
    std::string::size_type position = 0;
    while ((position = result.find(from, position)) != std::string::npos) {
        result.replace(position, from.size(), to);
        position += to.size();
    }
    return result;
}

namespace {
char toLowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
} // namespace

bool IsEqualStringIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return toLowerAscii(x) == toLowerAscii(y);
           });
}

void GetTagNames(std::vector<std::string>& out, const std::string& text, char open, char close) {
    std::string::size_type position = 0;
    while (true) {
        const auto begin = text.find(open, position);
        if (begin == std::string::npos) {
            return;
        }
        const auto end = text.find(close, begin + 1);
        if (end == std::string::npos) {
            return;
        }
        out.push_back(text.substr(begin, end - begin + 1));
        position = end;
    }
}

std::string RegexFormatString(const std::string& format, const ValueMap& values) {
    // One pass over the template, tags found as GetTagNames finds them: a value is written once and
    // never searched again, so a name that holds a tag ("<Target>") cannot multiply itself.
    std::string result;
    std::string::size_type position = 0;
    while (true) {
        const auto begin = format.find('<', position);
        const auto end = begin == std::string::npos ? std::string::npos : format.find('>', begin + 1);
        if (end == std::string::npos) {
            return result.append(format, position, std::string::npos);
        }
        result.append(format, position, begin - position);
        const std::string tag = format.substr(begin, end - begin + 1);
        const auto value = values.find(tag);
        result += value != values.end() ? value->second.asString() : tag;
        position = end + 1;
    }
}
