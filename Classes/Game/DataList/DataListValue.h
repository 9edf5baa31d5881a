#pragma once

#include <string>
#include <vector>

// Reading one cell of a data-list row by its column name. A row's cells stand under the header cells
// at the same positions.

// Copies the cell under the first header cell equal to column (case-sensitive). False, and out
// unchanged, when there is no such column or the row is too short to reach it.
bool GetDataListValue(std::string& out, const std::vector<std::string>& header,
                      const std::vector<std::string>& row, const std::string& column);

// A decimal integer the way the tables write them: leading white space skipped, an optional sign,
// digits up to the first other character; 0 without digits. Values beyond 32 bits are held at the
// nearest limit.
int ParseDataListNumber(const std::string& text);

// Sets out to the column's number when the column is present; otherwise leaves it.
bool GetDataListNumber(int& out, const std::vector<std::string>& header, const std::vector<std::string>& row,
                       const std::string& column);

// The column's cell split at ";" (empty items dropped); empty when the column is missing.
std::vector<std::string> GetDataListList(const std::vector<std::string>& header,
                                         const std::vector<std::string>& row, const std::string& column);
