#pragma once

#include <string>
#include <vector>

// The lines of a data-list file: split at "\r\n", or at "\n", or at "\r", whichever first gives more
// than one line. Blank lines are dropped, and so is a byte-order mark before the header.
std::vector<std::string> SplitDataListLines(const std::string& text);

// The cells of one line, split at ",". Empty cells are dropped, so later cells move one column left:
// every cell of the data must hold text.
std::vector<std::string> SplitDataListCells(const std::string& line);

// The whole text of a data-list file found through the asset search paths; empty, with an assertion
// line naming "TDataTable", when the file does not exist.
std::string ReadDataListFile(const std::string& fileName);

// One CSV file of game data as a list of records, in file order. The first line names the columns;
// each record picks its values by column name, so columns may stand in any order. Read once, by the
// constructor, and never changed afterwards.
template <typename T> class TDataTable : public std::vector<T> {
public:
    // A missing file gives an empty table (and the assertion line of ReadDataListFile).
    explicit TDataTable(const std::string& fileName) { loadText(ReadDataListFile(fileName)); }

    // A table from text already read, for data that does not come from a file.
    static TDataTable FromText(const std::string& text) {
        TDataTable table;
        table.loadText(text);
        return table;
    }

    // Copies the first record, in file order, that satisfies the predicate; false, and out unchanged,
    // when none does.
    template <typename Predicate> bool Find(T& out, Predicate predicate) const {
        for (const T& record : *this) {
            if (predicate(record)) {
                out = record;
                return true;
            }
        }
        return false;
    }

    int GetLineCount() const { return static_cast<int>(this->size()); }

private:
    TDataTable() = default;

    void loadText(const std::string& text) {
        const std::vector<std::string> lines = SplitDataListLines(text);
        if (lines.empty()) {
            return;
        }
        const std::vector<std::string> header = SplitDataListCells(lines.front());
        for (auto line = lines.begin() + 1; line != lines.end(); ++line) {
            T record;
            record.Deserialize(header, SplitDataListCells(*line));
            this->push_back(record);
        }
    }
};
