#include "Game/Object/Map.h"

Map* Map::create() {
    return engine::makeObject<Map>();
}

bool Map::init() {
    return engine::Node::init();
}

int Map::CalcZOrder(int y) {
    return (1000 - y) * 10;
}
