#include "Game/Object/GameManager.h"

GameManager* GameManager::create() {
    return engine::makeObject<GameManager>();
}

bool GameManager::init() {
    return engine::Node::init();
}
