#pragma once

#include <string>

namespace web {

// What the page shows, as JSON, for the page's own test (web/tests/): the screen, whether the
// frame loop runs, the music plays and a run is saved, and in the dungeon the turn, the player's cell and its
// six neighbours, the drawer, the options window and its sliders, with every position in CSS pixels of the
// canvas; and the two kept settings. Read only: it changes nothing in the game.
std::string DescribePage();

} // namespace web
