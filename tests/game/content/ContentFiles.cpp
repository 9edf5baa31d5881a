/*
 * Sets up the shipped resources for a test and reads their files without the game's loaders.
 * ShippedResources swaps the global search paths and restores them on destruction, while the raw
 * readers open files directly and need no such object. Table reading is layered: the file's bytes
 * are cut into lines, the lines into cells, and RawColumn picks one column from the result. The
 * remaining functions judge single cells or texts.
 */
#include "game/content/ContentFiles.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Object.h"
#include "Game/GameInstance.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace content {

const std::vector<std::string>& DataListFiles() {
    // Built on the first call, so the list is ready even when used while test suites are being
    // registered.
    static const std::vector<std::string> files = {
        "DataList/CharacterParameter.csv", "DataList/PlayerEXPTable.csv", "DataList/EnemySpawnTable.csv",
        "DataList/LogFormat.csv",          "DataList/ItemData.csv",       "DataList/ItemTypeData.csv",
        "DataList/ItemCommand.csv",        "DataList/ItemDropTable.csv",
    };
    return files;
}

// The old paths are saved in the initialiser, before the body replaces them.
ShippedResources::ShippedResources() : m_previousSearchPaths(engine::Assets::instance().getSearchPaths()) {
    GameInstance::DestroyInstance();
    engine::Assets::instance().setSearchPaths({GLOOMHOLD_RESOURCES});
}

ShippedResources::~ShippedResources() {
    GameInstance::DestroyInstance();
    // No frame ends in these tests, so what the game instance handed to the release pool (its
    // overlay program) is let go here.
    engine::ReleasePool::instance().drain();
    engine::Assets::instance().setSearchPaths(m_previousSearchPaths);
}

std::string ReadShippedFile(const std::string& relative) {
    // Binary mode keeps carriage returns visible on platforms that translate line endings. A file
    // that fails to open yields no characters.
    std::ifstream file(std::string(GLOOMHOLD_RESOURCES) + "/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> SplitKeepingEmpty(const std::string& text, char delimiter) {
    std::vector<std::string> pieces;
    std::string piece;
    std::istringstream stream(text);
    while (std::getline(stream, piece, delimiter)) {
        pieces.push_back(piece);
    }
    // getline reports no piece after a final delimiter, so "a;" would give one piece; this adds
    // the second, empty one. Empty text gives no pieces at all.
    if (!text.empty() && text.back() == delimiter) {
        pieces.emplace_back();
    }
    return pieces;
}

RawTable ReadRawTable(const std::string& relative) {
    RawTable table;
    std::istringstream lines(ReadShippedFile(relative));
    std::string line;
    while (std::getline(lines, line)) {
        // The first line that yields cells becomes the header. A later blank line is kept as a row
        // without cells.
        if (table.header.empty()) {
            table.header = SplitKeepingEmpty(line, ',');
        } else {
            table.rows.push_back(SplitKeepingEmpty(line, ','));
        }
    }
    return table;
}

std::vector<std::string> RawColumn(const RawTable& table, const std::string& column) {
    std::vector<std::string> cells;
    for (size_t i = 0; i < table.header.size(); ++i) {
        if (table.header[i] != column) {
            continue;
        }
        for (const auto& row : table.rows) {
            // A short row still contributes an empty cell, so the result stays aligned with
            // table.rows.
            cells.push_back(i < row.size() ? row[i] : std::string());
        }
        break;
    }
    return cells;
}

int CountCodePoints(const std::string& utf8) {
    int count = 0;
    for (unsigned char byte : utf8) {
        // Counts every byte except continuation bytes, which gives one per character in valid
        // UTF-8.
        if ((byte & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

bool IsDecimalInteger(const std::string& text) {
    size_t start = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    // Rejects empty text and a lone sign.
    if (start == text.size()) {
        return false;
    }
    return text.find_first_not_of("0123456789", start) == std::string::npos;
}

bool IsDecimalNumber(const std::string& text) {
    const size_t point = text.find('.');
    if (point == std::string::npos) {
        return IsDecimalInteger(text);
    }
    const std::string fraction = text.substr(point + 1);
    // "0.85" splits into "0" and "85" and passes. ".5" fails for lack of a whole part, "1." for
    // lack of a fraction, and "1.2.3" because its fraction still holds a point.
    return IsDecimalInteger(text.substr(0, point)) && !fraction.empty() &&
           fraction.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace content
