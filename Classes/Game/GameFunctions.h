#pragma once

// Game-wide helper functions.

// True for the player's actor index (the player is always actor 0).
bool IsPlayerIndex(int actorIndex);
