#pragma once

#include <string>
#include <vector>

// Shared helpers of the content tests, which check the shipped Resources/ folder through the game's
// own loaders and, where a loader would hide a fault, through the raw files.
namespace content {

// The eight data tables, as the game instance names them.
const std::vector<std::string>& DataListFiles();

// Points the asset search paths at the shipped Resources/ folder for as long as it lives, and drops
// any game instance built from other data before and after, with what it left in the release pool.
class ShippedResources {
public:
    ShippedResources();
    ~ShippedResources();
    ShippedResources(const ShippedResources&) = delete;
    ShippedResources& operator=(const ShippedResources&) = delete;

private:
    std::vector<std::string> m_previousSearchPaths;
};

// The bytes of a shipped file; empty when it is missing.
std::string ReadShippedFile(const std::string& relative);

// A CSV file cut at "\n" and "," with every cell kept, empty ones included: the game's loader drops
// empty cells and shifts the rest of the row, so only the raw cells show such a fault.
struct RawTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};
RawTable ReadRawTable(const std::string& relative);

// The column's cell of every row; empty when the column is missing.
std::vector<std::string> RawColumn(const RawTable& table, const std::string& column);

// Items of a ";" list with empty items kept, so "a;;b" shows three.
std::vector<std::string> SplitKeepingEmpty(const std::string& text, char delimiter);

// Characters of UTF-8 text, which is what fills a line of a label.
int CountCodePoints(const std::string& utf8);

// Whole decimal numbers as the loaders read them: an optional sign, then digits only.
bool IsDecimalInteger(const std::string& text);
// Decimal numbers with an optional fraction ("0.85", "10").
bool IsDecimalNumber(const std::string& text);

} // namespace content
