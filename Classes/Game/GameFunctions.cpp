#include "Game/GameFunctions.h"

bool IsPlayerIndex(int actorIndex) { return actorIndex == 0; }
