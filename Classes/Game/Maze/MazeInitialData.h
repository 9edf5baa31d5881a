#pragma once

#include <string>

// Placements a floor layout may ask for besides the random population of the floor. Cells are in
// the generator's (column, row) form. The current generator asks for none.

// An item to lay on the floor.
struct tItemInitialData {
    std::string ID; // a tItemData ID
    int column = 0;
    int row = 0;
    int amount = 0; // not read by the floor map yet
    int extra = 0;  // not read by the floor map yet
};

// An enemy to place on the floor.
struct tEnemyInitialData {
    std::string ID; // a tCharacterParameter ID
    int column = 0;
    int row = 0;
    int level = 0; // not read by the floor map yet
};
