#pragma once

#include "Game/ValueMap.h"

#include <string>
#include <utility>
#include <vector>

// The records of the four item tables.

// DataList/ItemData.csv: every kind of item.
struct tItemData {
    std::string ID;
    std::string DisplayName;
    std::string ItemType;                    // a tItemTypeData ID
    std::vector<std::string> CommandIds;     // tItemCommand IDs
    std::vector<std::string> ComponentNames; // registered item component names
    std::string Description;
    ValueMap ComponentParams; // "key:value;key:value", every value kept as text

    void Deserialize(const std::vector<std::string>& header, const std::vector<std::string>& row);
};

// DataList/ItemTypeData.csv: how a kind of item is shown.
struct tItemTypeData {
    std::string ID;
    std::string IconName_S;
    std::string IconName_M;
    std::string DisplayAmountOperator; // shown between an item's name and its amount
    bool IsVisibleAmount = false;      // the cell reads "TRUE" in any case

    void Deserialize(const std::vector<std::string>& header, const std::vector<std::string>& row);
};

// DataList/ItemCommand.csv: the commands an item offers.
struct tItemCommand {
    std::string ID;
    std::string DisplayName; // the button caption

    void Deserialize(const std::vector<std::string>& header, const std::vector<std::string>& row);
};

// DataList/ItemDropTable.csv: what may drop on each floor.
struct tItemDropTable {
    int FloorID = 0;
    int ProbabilitySum = 0; // the last cumulative weight of DropItems
    // (item ID, cumulative weight): a draw x in [0, ProbabilitySum) takes the first pair whose weight
    // is not below x.
    std::vector<std::pair<std::string, int>> DropItems;

    void Deserialize(const std::vector<std::string>& header, const std::vector<std::string>& row);
};
