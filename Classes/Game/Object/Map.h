#pragma once

#include "Engine/Scene/Node.h"

// The current floor, a child node of the game manager. For now it only orders what stands on the
// floor by row; tiles, items and spawns come with the floor itself.
class Map : public engine::Node {
public:
    static Map* create();
    bool init() override;

    // Drawing order of a row of cells (y is the doubled row): lower rows are nearer the viewer and
    // draw in front. Tiles use it as it is, items add 3 and actors 5.
    static int CalcZOrder(int y);

protected:
    ~Map() override = default;
};
