#include "Game/DataList/TDataTable.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Log.h"
#include "Game/TextFunctions.h"

#include <algorithm>

std::vector<std::string> SplitDataListLines(const std::string& text) {
    // Spreadsheet programs like to start UTF-8 files with a byte-order mark; it would otherwise
    // become part of the first column's name.
    static const std::string kByteOrderMark = "\xEF\xBB\xBF";
    const std::string body = text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0
                                 ? text.substr(kByteOrderMark.size())
                                 : text;
    std::vector<std::string> lines;
    for (const char* ending : {"\r\n", "\n", "\r"}) {
        StringSplit(lines, body, ending);
        // Splitting at "\r" leaves the "\n" of a "\r\n" ending behind as a line of its own (a header
        // alone, ended by "\r\n", would otherwise gain one bogus row).
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [](const std::string& line) {
                                       return line.find_first_not_of("\r\n") == std::string::npos;
                                   }),
                    lines.end());
        if (lines.size() >= 2) {
            break;
        }
    }
    return lines;
}

std::vector<std::string> SplitDataListCells(const std::string& line) {
    std::vector<std::string> cells;
    StringSplit(cells, line, ",");
    return cells;
}

std::string ReadDataListFile(const std::string& fileName) {
    const engine::Assets& assets = engine::Assets::instance();
    const std::string path = assets.fullPath(fileName);
    if (path.empty() || !assets.exists(path)) {
        engine::logAssert("TDataTable", "data list \"%s\" not found; its table stays empty",
                          fileName.c_str());
        return std::string();
    }
    return assets.readText(path);
}
