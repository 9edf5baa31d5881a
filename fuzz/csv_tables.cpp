// The CSV tables under DataList/, read as every record type of the game, and the message templates
// of LogFormat.csv filled with the table's own cells as tag values (a modded table can hold any text).
#include "FuzzSupport.h"

#include "Game/DataList/DataListType.h"
#include "Game/DataList/ItemData.h"
#include "Game/DataList/TDataTable.h"
#include "Game/TextFunctions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    const std::string text = fuzz::text(data, size);
    TDataTable<tCharacterParameter>::FromText(text);
    TDataTable<tPlayerEXPTable>::FromText(text);
    TDataTable<tEnemySpawnTable>::FromText(text);
    TDataTable<tItemData>::FromText(text);
    TDataTable<tItemTypeData>::FromText(text);
    TDataTable<tItemCommand>::FromText(text);
    TDataTable<tItemDropTable>::FromText(text);
    const TDataTable<tLogFormat> formats = TDataTable<tLogFormat>::FromText(text);
    ValueMap tags;
    for (const tLogFormat& format : formats) {
        tags["<Self>"] = format.ID;
        tags["<Target>"] = format.Format;
    }
    for (const tLogFormat& format : formats) {
        RegexFormatString(format.Format, tags);
    }
    return 0;
}
