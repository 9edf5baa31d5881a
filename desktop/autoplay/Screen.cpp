/*
 * Takes a snapshot of the running scene by walking its nodes and testing their types. LookAtScreen
 * settles which scene is up, and for a dungeon hands the half-filled Screen to lookAtDungeon,
 * which adds the manager, the player, the windows and whether the player can act. DescribeRunState
 * takes a snapshot of its own and turns it into one line of text. No snapshot is kept between
 * calls, so each call walks the tree again. The geometry helpers at the end work on their own,
 * from a point or a node.
 */
#include "autoplay/Screen.h"

#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Scene.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"
#include "Game/Object/tItemObjectData.h"
#include "Game/Scene/InGameScene.h"
#include "Game/Scene/SplashScene.h"
#include "Game/Scene/TitleScene.h"
#include "Game/Widget/WInGameFooter.h"
#include "Game/Widget/WInGameHeader.h"
#include "Game/Widget/WInGameOutro.h"
#include "Game/Widget/WInventory.h"
#include "Game/Widget/WItemCommandMenu.h"
#include "Game/Widget/WItemDetailWindow.h"
#include "Game/Widget/WLicenseWindow.h"
#include "Game/Widget/WLogWindow.h"
#include "Game/Widget/WModalDialog.h"
#include "Game/Widget/WMoveFloorView.h"
#include "Game/Widget/WOptionWindow.h"
#include "Game/tUUID.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace autoplay {
namespace {

// The kind to look for comes from the type of the slot. A filled slot is never replaced, so with
// several windows of one kind the first one the walk meets stays.
template <typename Kind> void keepFirst(engine::Node* node, Kind*& slot) {
    if (!slot) {
        slot = dynamic_cast<Kind*>(node);
    }
}

// The dungeon's windows lie on the scene's layer or a level or two below it (the menu on the drawer);
// the floor and the minimap, with hundreds of tiles, hold none.
void findWindows(engine::Node* node, Screen& screen, int depth) {
    keepFirst(node, screen.header);
    keepFirst(node, screen.footer);
    keepFirst(node, screen.drawer);
    keepFirst(node, screen.menu);
    keepFirst(node, screen.detail);
    keepFirst(node, screen.options);
    keepFirst(node, screen.dialog);
    keepFirst(node, screen.outro);
    // These flags are or-ed with their old value, so a later node can't clear what an earlier one
    // set.
    screen.transition = screen.transition || dynamic_cast<WMoveFloorView*>(node) != nullptr;
    screen.windowOpen = screen.windowOpen || dynamic_cast<WLogWindow*>(node) != nullptr ||
                        dynamic_cast<WLicenseWindow*>(node) != nullptr;
    // The depth is the number of levels still to go below this node, which has itself been tested
    // by now. Starting with 3 at the dungeon, its children get 2, theirs 1, and the nodes at 0 are
    // tested without looking at their children.
    if (depth == 0) {
        return;
    }
    // The skipped nodes are told by their pointers, so the dungeon and the manager must be in the
    // screen before the walk starts.
    for (engine::Node* child : node->getChildren()) {
        if (child != screen.dungeon->getFieldLayer() && child != screen.dungeon->getMiniMapLayer() &&
            child != screen.manager) {
            findWindows(child, screen, depth - 1);
        }
    }
}

// Needs a living player, no action running on the manager itself and every actor done with its
// own. An empty entry in the list counts as done.
bool turnWaitsForPlayer(const Screen& screen, const std::vector<Actor*>& actors) {
    if (!screen.player || screen.manager->getNumberOfRunningActions() != 0) {
        return false;
    }
    return std::all_of(actors.begin(), actors.end(),
                       [](const Actor* actor) { return !actor || actor->IsActionFinished(); });
}

void lookAtDungeon(Screen& screen) {
    screen.manager = screen.dungeon->getGameManager();
    // Without a manager the player, the windows and playerCanAct keep their defaults, so the
    // dungeon reads as not ready for a move.
    if (!screen.manager) {
        return;
    }
    std::vector<Actor*> actors;
    screen.manager->GetAllActor(actors);
    // The player is the first actor of the manager's list. An empty list or a dead first actor
    // leaves it null, which also keeps playerCanAct false, though the windows are still looked
    // for.
    Actor* first = actors.empty() ? nullptr : actors.front();
    screen.player = first && !first->IsDead() ? first : nullptr;
    findWindows(screen.dungeon, screen, 3);
    // The header and the footer don't count as open windows, and the drawer counts only while it
    // isn't closed.
    const bool open = screen.menu || screen.detail || screen.options || screen.dialog || screen.outro ||
                      screen.transition || screen.windowOpen || (screen.drawer && !screen.drawer->isClosed());
    screen.playerCanAct = !open && turnWaitsForPlayer(screen, actors);
}

} // namespace

Screen LookAtScreen() {
    Screen screen;
    engine::Scene* scene = engine::Runtime::instance().getRunningScene();
    if (!scene) {
        return screen;
    }
    // The first child of a known type decides the kind. Other children are passed over, and if
    // none fits, the kind stays None although a scene is running.
    for (engine::Node* child : scene->getChildren()) {
        if (dynamic_cast<SplashScene*>(child)) {
            screen.kind = Screen::Kind::Splash;
        } else if (auto* title = dynamic_cast<TitleScene*>(child)) {
            screen.kind = Screen::Kind::Title;
            screen.savedRunOffered = title->offersSavedRun();
        } else if (auto* dungeon = dynamic_cast<InGameScene*>(child)) {
            screen.kind = Screen::Kind::Dungeon;
            screen.dungeon = dungeon;
        } else {
            continue;
        }
        screen.scene = child;
        break;
    }
    if (screen.dungeon) {
        lookAtDungeon(screen);
    }
    return screen;
}

std::string DescribeRunState() {
    const Screen screen = LookAtScreen();
    // Indexed by the value of Screen::Kind, so the names must keep the order of its enumerators.
    const char* const kNames[] = {"no scene", "splash", "title", "dungeon"};
    std::string state = kNames[static_cast<int>(screen.kind)];
    if (!screen.manager) {
        return state;
    }
    state += " floor " + std::to_string(screen.manager->GetCurrentFloor()) + " turn " +
             std::to_string(screen.manager->GetTurnNumber());
    if (!screen.player) {
        return state + " no player";
    }
    state += " HP " + std::to_string(static_cast<int>(screen.player->GetParameterValue("HP"))) + " items";
    std::vector<tUUID> carried;
    screen.player->GetAllItemIds(carried);
    // An item the manager doesn't find is left out of the line. One with the id "Sword" and amount
    // 1 that is worn adds " Swordx1(worn)". The items stand in the order the player lists them, so
    // the same items in another order make another line.
    for (const tUUID& uuid : carried) {
        tItemObjectData item;
        if (screen.manager->GetItem(item, uuid)) {
            state += " " + item.itemId + "x" + std::to_string(item.amount) +
                     (screen.player->IsEquippedItem(uuid) ? "(worn)" : "");
        }
    }
    return state;
}

engine::ScreenPoint PixelOf(const engine::ScreenPoint& design) {
    const engine::ScreenPoint pixel = engine::Runtime::instance().designToPixel(design);
    return engine::ScreenPoint(std::round(pixel.x), std::round(pixel.y));
}

engine::ScreenPoint MiddleOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::ScreenPoint(size.width / 2.0f, size.height / 2.0f));
}

engine::Rect WorldRectOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::ScreenPoint a = node->convertToWorldSpace(engine::ScreenPoint());
    const engine::ScreenPoint b = node->convertToWorldSpace(engine::ScreenPoint(size.width, size.height));
    // Either corner may come out as the smaller one, so the sizes are taken as distances: corners
    // (40, 10) and (20, 30) give the origin (20, 10) and a size of 20 by 20.
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

} // namespace autoplay
