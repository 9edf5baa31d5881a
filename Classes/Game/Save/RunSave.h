#pragma once

#include "Game/Save/SaveFields.h"

#include <memory>
#include <random>
#include <string>
#include <string_view>

class Actor;
class GameManager;
namespace engine {
class Node;
}

// A saved run as read from the data folder: parsed, of this version and holding a floor and a
// player. Only such a run is offered on the title.
struct tSavedRun {
    rapidjson::Document document;
};

// The one run in progress, kept in "save.json" in the data folder as it is played, so that closing
// the game (or the system closing it) loses at most the last second of play and never the run. A
// run ends with its save: the endings delete it, so a death cannot be undone by loading.
//
// The file is JSON: the other data files of the game are JSON already and read through the same
// parser with the same depth limit, a damaged or hand-edited save can be read and mended in any
// editor, and at some 40 KB its text is made in well under the budget of a frame.
namespace RunSave {

// What the file says of itself: another format number or another version of the game is refused.
constexpr int kFormat = 1;
constexpr const char* kFileName = "save.json";
// Where a save that cannot be used is set aside, for whoever wants to look at it.
constexpr const char* kSetAsideSuffix = ".corrupt";

std::string FilePath();
bool Exists();

// The run at rest, taken at a turn end: the parts' own JSON and copies of the random generators,
// whose text form (most of the file) is only made when the capture is written.
struct tCapture {
    std::string run;
    std::mt19937 fraction;
    std::mt19937 maze;
    std::mt19937 map;
    std::mt19937 damage;
};
tCapture Capture(const GameManager& manager);
// The file's whole text.
std::string Compose(const tCapture& capture);
// The file's work is done off the frame, in the order asked for: Write composes the text here and
// has the file replaced whole (an atomic rename) in the background; Delete has it removed, after any
// write asked for before. Whoever reads the file through RunSave waits for that work first.
void Write(const tCapture& capture);
void Delete();
// Returns once the writes and the removal asked for so far are done.
void WaitUntilWritten();
// Why the latest of them failed; empty when it succeeded.
std::string WriteFailure();

// Parses a save's text; false with the reason when it is no saved run of this version.
bool Parse(std::string_view text, rapidjson::Document& out, std::string& reason);
// As Parse, short of the player's character, which only the loaded game data can name: for a save
// carried outside the data folder (a recording) and checked before the game starts.
bool ParseShape(std::string_view text, rapidjson::Document& out, std::string& reason);
// The save file's text; false when it cannot be read or is far larger than any run.
bool ReadText(std::string& text);
// The saved run, or null when there is none. A file that cannot be read, or of another version,
// is set aside with one line and the title then offers a new game.
std::shared_ptr<const tSavedRun> Load();
void SetAside(const std::string& reason);
// The floor the saved run is on, 1 or more.
int FloorOf(const tSavedRun& saved);

// Builds the saved run into a fresh game manager: the floor shown on the layers (either may be
// null), its items, every actor in its place and every generator where it stood. Impossible values
// are clamped or left out, a line each; the floor number goes no deeper than `lastFloor`, where the
// run ends. Returns the player.
Actor* Restore(const tSavedRun& saved, GameManager& manager, engine::Node* fieldLayer,
               engine::Node* miniMapLayer, int lastFloor);

} // namespace RunSave
