#pragma once

#include "Engine/Core/Types.h"

#include <string>

class Actor;
class GameManager;
class InGameScene;
class WInGameFooter;
class WInGameHeader;
class WInGameOutro;
class WInventory;
class WItemCommandMenu;
class WItemDetailWindow;
class WModalDialog;
class WOptionWindow;
namespace engine {
class Node;
}

namespace autoplay {

// What is on the screen after the last frame, as the player would see it: the scene, the dungeon's
// windows and whether the turn waits for the player. Read only; the pointers live until the next frame.
struct Screen {
    enum class Kind { None, Splash, Title, Dungeon };
    Kind kind = Kind::None;
    engine::Node* scene = nullptr; // the running scene's layer, new with every scene
    InGameScene* dungeon = nullptr;
    GameManager* manager = nullptr;
    Actor* player = nullptr;
    WInGameHeader* header = nullptr;
    WInGameFooter* footer = nullptr;
    WInventory* drawer = nullptr;
    WItemCommandMenu* menu = nullptr;
    WItemDetailWindow* detail = nullptr;
    WOptionWindow* options = nullptr;
    WModalDialog* dialog = nullptr;
    WInGameOutro* outro = nullptr;
    bool savedRunOffered = false; // the title's tap goes on with a saved run
    bool transition = false;      // a floor transition covers the floor
    bool windowOpen = false;      // some other window of the dungeon is open (the log, the licence)
    // Nothing moves and nothing is open: the turn loop waits for the player's touch.
    bool playerCanAct = false;
};

Screen LookAtScreen();
// The run's state as a line: the screen, and in the dungeon the floor, the turn, the player's hit
// points and the carried items' kinds and amounts. Two runs that reach the same line are in the same state.
std::string DescribeRunState();

// A design point in window pixels (origin top left), as the mouse would report it, whole pixels.
engine::ScreenPoint PixelOf(const engine::ScreenPoint& design);
engine::ScreenPoint MiddleOf(const engine::Node* node);
// The rectangle a node covers on the screen, in design points.
engine::Rect WorldRectOf(const engine::Node* node);

} // namespace autoplay
