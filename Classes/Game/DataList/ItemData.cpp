/*
 * Fills the item, item-type, command and drop-table records from table rows. Most fields are
 * copied by column name, while parameter lists are split into key and value and drop weights are
 * turned into running totals. Parameters and drop pairs are added to what the record already
 * holds, so each Deserialize expects a fresh record. Malformed entries are logged and the rest of
 * the row is still read.
 */
#include "Game/DataList/ItemData.h"

#include "Engine/Core/Log.h"
#include "Game/DataList/DataListValue.h"
#include "Game/TextFunctions.h"

#include <algorithm>
#include <cstdint>
#include <limits>

void tItemData::Deserialize(const std::vector<std::string>& header, const std::vector<std::string>& row) {
    GetDataListValue(ID, header, row, "ID");
    GetDataListValue(DisplayName, header, row, "DisplayName");
    GetDataListValue(ItemType, header, row, "ItemType");
    CommandIds = GetDataListList(header, row, "CommandIds");
    ComponentNames = GetDataListList(header, row, "ComponentNames");
    GetDataListValue(Description, header, row, "Description");
    for (const std::string& entry : GetDataListList(header, row, "ComponentParams")) {
        std::vector<std::string> pieces;
        // Empty pieces vanish in the split, so "power:" and ":5" each leave one piece and are
        // skipped, while "a:b:c" keeps only "b" as the value of "a". A repeated key takes the
        // later value.
        StringSplit(pieces, entry, ":");
        if (pieces.size() < 2) {
            engine::log("ItemData \"%s\": ComponentParams entry \"%s\" is not key:value; it is ignored",
                        ID.c_str(), entry.c_str());
            continue;
        }
        ComponentParams[pieces[0]] = engine::VariantValue(pieces[1]);
    }
}

void tItemTypeData::Deserialize(const std::vector<std::string>& header, const std::vector<std::string>& row) {
    GetDataListValue(ID, header, row, "ID");
    GetDataListValue(IconName_S, header, row, "IconName_S");
    GetDataListValue(IconName_M, header, row, "IconName_M");
    GetDataListValue(DisplayAmountOperator, header, row, "DisplayAmountOperator");
    // Stays empty when the column is missing, which compares unequal to "TRUE" and leaves the
    // amount hidden.
    std::string visible;
    GetDataListValue(visible, header, row, "IsVisibleAmount");
    IsVisibleAmount = IsEqualStringIgnoreCase(visible, "TRUE");
}

void tItemCommand::Deserialize(const std::vector<std::string>& header, const std::vector<std::string>& row) {
    GetDataListValue(ID, header, row, "ID");
    GetDataListValue(DisplayName, header, row, "DisplayName");
}

void tItemDropTable::Deserialize(const std::vector<std::string>& header,
                                 const std::vector<std::string>& row) {
    GetDataListNumber(FloorID, header, row, "FloorID");
    ProbabilitySum = 0;
    const std::vector<std::string> ids = GetDataListList(header, row, "DropItemIds");
    const std::vector<std::string> weights = GetDataListList(header, row, "DropItemProbs");
    if (ids.size() != weights.size()) {
        // Only IDs with a weight can be drawn; keeping the sum to those pairs means every draw below
        // ProbabilitySum still finds an item.
        engine::logAssert("Deserialize",
                          "floor %d has %zu DropItemIds but %zu DropItemProbs; only %zu pairs are kept",
                          FloorID, ids.size(), weights.size(), std::min(ids.size(), weights.size()));
    }
    // The total is kept in 64 bits so that adding one more int-sized weight cannot overflow before
    // it is cut back to the int range.
    int64_t sum = 0;
    for (size_t i = 0; i < ids.size() && i < weights.size(); ++i) {
        int weight = ParseDataListNumber(weights[i]);
        if (weight < 0) {
            engine::log("ItemDropTable floor %d: weight %d of \"%s\" is negative; it counts as 0", FloorID,
                        weight, ids[i].c_str());
            weight = 0;
        }
        // Each pair stores the total so far, not its own weight: weights 10, 0 and 30 become 10,
        // 10 and 40, and ProbabilitySum ends at 40. Negative weights are zeroed above so that the
        // totals never fall, which the search for the first large enough total relies on.
        sum = std::min<int64_t>(sum + weight, std::numeric_limits<int>::max());
        DropItems.emplace_back(ids[i], static_cast<int>(sum));
    }
    ProbabilitySum = static_cast<int>(sum);
}
