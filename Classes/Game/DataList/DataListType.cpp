/*
 * Fills character, player-level, enemy-spawn and log-format records from table rows. Each
 * Deserialize gets the header and one row and asks the cell readers for its columns by name. A
 * reader that finds no cell leaves its field alone, so a record should arrive freshly constructed
 * for its defaults to hold. The colour, the maximum values and the level are worked out from cells
 * rather than copied.
 */
#include "Game/DataList/DataListType.h"

#include "Engine/Core/Log.h"

#include <algorithm>

namespace {

uint8_t toColorByte(int value) {
    // Clamping comes before the cast, which would otherwise wrap: 300 would become 44 instead of
    // 255.
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

// "r;g;b". A colour with pieces missing keeps 0 for them; values beyond a byte are held at 0 or 255.
void readOverlayColor(tCharacterParameter& record, const std::vector<std::string>& header,
                      const std::vector<std::string>& row) {
    std::string cell;
    if (!GetDataListValue(cell, header, row, "OverlayColor")) {
        return;
    }
    // Empty pieces are dropped before the count, so "10;;30" yields two pieces and sets red to 10
    // and green to 30, leaving blue alone. Pieces after the third are ignored.
    const std::vector<std::string> pieces = GetDataListList(header, row, "OverlayColor");
    if (pieces.size() < 3) {
        engine::log("CharacterParameter \"%s\": OverlayColor \"%s\" has fewer than three parts; the missing "
                    "ones are 0",
                    record.ID.c_str(), cell.c_str());
    }
    uint8_t* channels[] = {&record.OverlayColor.r, &record.OverlayColor.g, &record.OverlayColor.b};
    for (size_t i = 0; i < 3 && i < pieces.size(); ++i) {
        *channels[i] = toColorByte(ParseDataListNumber(pieces[i]));
    }
}

} // namespace

void tCharacterParameter::Deserialize(const std::vector<std::string>& header,
                                      const std::vector<std::string>& row) {
    GetDataListValue(ID, header, row, "ID");
    GetDataListValue(DisplayName, header, row, "DisplayName");
    // ID has to be read before this step, because the message about a short colour names the
    // record by it.
    readOverlayColor(*this, header, row);
    GetDataListValue(DamageEffectName, header, row, "DamageEffectName");
    GetDataListValue(EvolveFrom, header, row, "EvolveFrom");
    GetDataListValue(EvolveTo, header, row, "EvolveTo");
    // The maximum follows only when the cell was found; otherwise both fields keep their defaults.
    if (GetDataListNumber(HP, header, row, "HP")) {
        MaxHP = HP;
    }
    GetDataListNumber(Attack, header, row, "Attack");
    GetDataListNumber(Defense, header, row, "Defense");
    GetDataListNumber(EXP, header, row, "EXP");
    if (GetDataListNumber(Power, header, row, "Power")) {
        MaxPower = Power;
    }
    GetDataListNumber(ActionEnergyCureValue, header, row, "ActionEnergyCureValue");
    GetDataListValue(ComponentName, header, row, "ComponentName");
    GetDataListValue(ActionFilePath, header, row, "ActionFilePath");
    GetDataListValue(DefaultImageName, header, row, "DefaultImageName");
    GetDataListNumber(InventorySize, header, row, "InventorySize");
}

void tPlayerEXPTable::Deserialize(const std::vector<std::string>& header,
                                  const std::vector<std::string>& row) {
    GetDataListValue(ID, header, row, "ID");
    // Without an ID cell the text is empty and the level becomes 0.
    Level = ParseDataListNumber(ID);
    GetDataListNumber(EXP, header, row, "EXP");
    GetDataListNumber(BaseAttackStrength, header, row, "BaseAttackStrength");
    GetDataListNumber(MinHPAddValue, header, row, "MinHPAddValue");
    GetDataListNumber(MaxHPAddValue, header, row, "MaxHPAddValue");
}

void tEnemySpawnTable::Deserialize(const std::vector<std::string>& header,
                                   const std::vector<std::string>& row) {
    GetDataListNumber(FloorID, header, row, "FloorID");
    SpawnEnemyIds = GetDataListList(header, row, "SpawnEnemyIds");
}

void tLogFormat::Deserialize(const std::vector<std::string>& header, const std::vector<std::string>& row) {
    GetDataListValue(ID, header, row, "ID");
    GetDataListValue(Format, header, row, "Format");
}
