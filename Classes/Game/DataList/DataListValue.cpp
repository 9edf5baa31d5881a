/*
 * Finds a row's cell by looking up the column name in the header and using the same index in the
 * row. The number and list readers both go through GetDataListValue, so a missing column and a row
 * that ends too early are treated alike. The boolean result tells whether a cell was found, not
 * whether its text was a proper number.
 */
#include "Game/DataList/DataListValue.h"

#include "Game/TextFunctions.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>

bool GetDataListValue(std::string& out, const std::vector<std::string>& header,
                      const std::vector<std::string>& row, const std::string& column) {
    const auto found = std::find(header.begin(), header.end(), column);
    if (found == header.end()) {
        return false;
    }
    const auto position = static_cast<size_t>(found - header.begin());
    if (position >= row.size()) {
        return false;
    }
    out = row[position];
    return true;
}

int ParseDataListNumber(const std::string& text) {
    size_t position = 0;
    while (position < text.size() && std::isspace(static_cast<unsigned char>(text[position]))) {
        ++position;
    }
    bool negative = false;
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
        negative = text[position] == '-';
        ++position;
    }
    // One more than the largest int, 2147483648, so the magnitude of the smallest int fits.
    // Holding it there after each digit keeps the 64-bit product from overflowing however long the
    // text is; a positive value is then cut to 2147483647.
    constexpr int64_t kLimit = static_cast<int64_t>(std::numeric_limits<int>::max()) + 1;
    int64_t magnitude = 0;
    for (; position < text.size() && std::isdigit(static_cast<unsigned char>(text[position])); ++position) {
        magnitude = std::min(magnitude * 10 + (text[position] - '0'), kLimit);
    }
    const int64_t value = negative ? -magnitude : std::min(magnitude, kLimit - 1);
    return static_cast<int>(value);
}

bool GetDataListNumber(int& out, const std::vector<std::string>& header, const std::vector<std::string>& row,
                       const std::string& column) {
    std::string cell;
    if (!GetDataListValue(cell, header, row, column)) {
        return false;
    }
    // Text without digits, such as "abc", stores 0 and still returns true.
    out = ParseDataListNumber(cell);
    return true;
}

std::vector<std::string> GetDataListList(const std::vector<std::string>& header,
                                         const std::vector<std::string>& row, const std::string& column) {
    std::string cell;
    std::vector<std::string> items;
    if (GetDataListValue(cell, header, row, column)) {
        StringSplit(items, cell, ";");
    }
    return items;
}
