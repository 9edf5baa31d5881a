/*
 * Plays the game by itself, through gestures posted as input events. Each Update looks at the
 * screen, brings the tally up to date, and then either posts the next event of the running
 * gesture, waits out a pause or decides on a new gesture. Plans that take several gestures are
 * kept in m_intent, with m_item and m_command for using an item, and move on as the drawer, menu
 * or dialog they need comes up. Once finish() has run, Update does nothing more.
 */
#include "autoplay/AutoPlayer.h"

#include "autoplay/FloorPlanner.h"

#include "Engine/Scene/Label.h"
#include "Game/DataList/ItemData.h"
#include "Game/GameFunctions.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"
#include "Game/Scene/InGameScene.h"
#include "Game/Widget/WInGameFooter.h"
#include "Game/Widget/WInGameHeader.h"
#include "Game/Widget/WInGameOutro.h"
#include "Game/Widget/WInventory.h"
#include "Game/Widget/WInventoryList.h"
#include "Game/Widget/WInventoryListItem.h"
#include "Game/Widget/WItemCommandMenu.h"
#include "Game/Widget/WModalDialog.h"
#include "Game/Widget/WOptionWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace autoplay {
namespace {

// A person waits a moment on the splash and the title before tapping through.
constexpr int kLookFrames = 40;
// Frames for a drawer, page or window to settle after a gesture.
constexpr int kSettleFrames = 20;
// A plan of the drawer that has not come about by then is dropped.
constexpr int kIntentFrames = 600;
constexpr int kDartReach = 5;
constexpr int kLongestWalk = 6;
// The longest route to an item, in steps, that walk() still takes.
constexpr int kItemDetour = 8;
// The walking tap stays inside the route-search window around the player and off the screen's edge.
constexpr int kWindowColumns = 4;
constexpr int kWindowRows = 7;
// Taken off half the view's height to get the radius of the circle canTap allows.
constexpr float kClaimMargin = 70.0f;
constexpr float kTabWidth = 80.0f;
// This and the two lists below hold item IDs and are compared with tItemData::ID as text.
const char* const kDarts = "8001";
const char* const kHealing[] = {"3001", "3002", "3005"};
const char* const kScrolls[] = {"4001", "4002", "4003", "4004"};

bool isOneOf(const std::string& id, const char* const* first, const char* const* last) {
    return std::any_of(first, last, [&id](const char* wanted) { return id == wanted; });
}

engine::ScreenPoint visibleCentre() {
    const engine::Size size = GetVisibleSize();
    return engine::ScreenPoint(size.width / 2.0f, size.height / 2.0f);
}

bool inside(const engine::Rect& rect, const engine::ScreenPoint& point) {
    // All four edges count as inside.
    return point.x >= rect.minX() && point.x <= rect.origin.x + rect.size.width && point.y >= rect.minY() &&
           point.y <= rect.origin.y + rect.size.height;
}

} // namespace

// The seed fixes the sequence of numbers that chance() draws from.
AutoPlayer::AutoPlayer(const Options& options, Gesture::Post post)
    : m_options(options), m_post(std::move(post)), m_random(options.seed) {}

// True once in `inHowMany` calls on average: chance(1) is always true. The argument must be at
// least 1, or the distribution's range is invalid.
bool AutoPlayer::chance(int inHowMany) {
    return std::uniform_int_distribution<int>(1, inHowMany)(m_random) == 1;
}

void AutoPlayer::Update() {
    if (m_finished) {
        return;
    }
    const Screen screen = LookAtScreen();
    // Comes before the gesture and the pause, so that turns, endings and stalls are noticed while
    // those are still running.
    followRun(screen);
    // As long as PostNext returns true nothing new is decided, so a drag is not cut short. The
    // pause starts counting down only after that.
    if (m_finished || m_gesture.PostNext(m_post)) {
        return;
    }
    if (m_pause > 0) {
        --m_pause;
        return;
    }
    decide(screen);
    // The new gesture's first event goes out in the same call that chose it.
    m_gesture.PostNext(m_post);
}

void AutoPlayer::FrameRan(double seconds) {
    // Time on the splash and the title is not counted.
    if (m_inDungeon) {
        m_tally.DungeonFrame(seconds);
    }
}

// Prints the reason, if there is one, and the summary. Callers check m_finished first, so that the
// summary is printed only once.
void AutoPlayer::finish(int status, const std::string& why) {
    m_finished = true;
    m_exitStatus = status;
    if (!why.empty()) {
        std::printf("autoplay: %s\n", why.c_str());
    }
    std::printf("%s\n", m_tally.Summary().c_str());
    std::fflush(stdout);
}

// --- Following the run ---

void AutoPlayer::followRun(const Screen& screen) {
    // Another scene than last time means a fresh start: the frame count goes to 0, and for a
    // dungeon so do the plan and the floor.
    if (screen.scene != m_scene) {
        m_scene = screen.scene;
        m_sceneFrames = 0;
        m_inDungeon = screen.kind == Screen::Kind::Dungeon;
        m_kills.Reset();
        if (m_inDungeon && screen.manager) {
            m_tally.GameStarted();
            // What the title showed last decides whether this game counts as resumed.
            m_onResumedFloor = m_titleOfferedSave;
            m_endingSeen = false;
            // 0 stands for no floor known yet, so that the first floor is not taken for a change
            // from another one.
            m_floor = 0;
            m_intent = Intent::None;
            m_givingUp = false;
            // Each actor destroyed counts as a kill, except the player, whose id followDungeon
            // notes.
            m_kills = screen.manager->ActorDestroyEvent.Subscribe(
                [this](const std::string& id, const Vec2i&) { m_floorKills += id != m_playerId ? 1 : 0; });
        }
    }
    ++m_sceneFrames;
    if (screen.kind == Screen::Kind::Title) {
        m_titleOfferedSave = screen.savedRunOffered;
    }
    if (m_inDungeon && screen.manager) {
        followDungeon(screen);
    }
    // followDungeon may have ended the run as stalled; going on could finish it a second time.
    if (m_finished) {
        return;
    }
    // Checked before the limits, so growing memory decides the exit status even when a limit is
    // reached in the same frame. A limit of 0 means none.
    if (m_tally.memoryGrows()) {
        finish(kMemoryGrows, "memory grows across new games");
    } else if ((m_options.floors > 0 && m_tally.floors() >= m_options.floors) ||
               (m_options.seconds > 0.0 && m_tally.seconds() >= m_options.seconds)) {
        finish(0, "");
    }
}

void AutoPlayer::followDungeon(const Screen& screen) {
    // The floor is known once the player stands on it: a saved run's floor is built a frame after
    // the scene, which shows floor 1 until then.
    if (m_floor == 0 && !screen.player) {
        return;
    }
    const int floor = screen.manager->GetCurrentFloor();
    const int turn = screen.manager->GetTurnNumber();
    if (floor != m_floor) {
        // The old floor's figures must reach the tally before the counters below are cleared. Only
        // the first floor of a resumed run is marked as resumed, so the mark goes once that floor
        // is left.
        if (m_floor != 0) {
            floorLeft();
            m_onResumedFloor = false;
        } else if (m_onResumedFloor) {
            m_tally.RunResumed(floor, turn);
        }
        m_floor = floor;
        // Counting starts at the turn found here. A run resumed at turn 120 adds 1 when turn 121
        // comes, not 121.
        m_turn = turn;
        m_floorTurns = 0;
        m_floorKills = 0;
        m_floorChoicesMade = false;
        m_framesWithoutTurn = 0;
    }
    if (turn != m_turn) {
        // A turn number that went down adds nothing.
        m_floorTurns += std::max(0, turn - m_turn);
        m_tally.TurnsPlayed(std::max(0, turn - m_turn));
        m_turn = turn;
        m_framesWithoutTurn = 0;
    }
    // While no player is there the last figures stay, and floorLeft reports those.
    if (screen.player) {
        m_playerId = screen.player->getCharacterId();
        m_figures.hitPoints = static_cast<int>(screen.player->GetParameterValue("HP"));
        m_figures.maxHitPoints = static_cast<int>(screen.player->GetParameterValue("MaxHP"));
        m_figures.level = static_cast<int>(screen.player->GetParameterValue("Level"));
    }
    // The outro stays up for many frames, but the ending may be counted only once.
    if (screen.outro && !m_endingSeen) {
        m_endingSeen = true;
        // The ending is told by the title's text, so it must match the outro's exactly; with
        // another wording a cleared game would be counted as a death.
        const bool cleared = screen.outro->getTitleLabel()->getString() == "GAME CLEAR";
        if (!cleared && !m_givingUp) {
            // The figures may date from before the last blow, so a death is set to 0 by hand.
            m_figures.hitPoints = 0;
        }
        floorLeft();
        m_tally.GameEnded(cleared      ? RunTally::Ending::Cleared
                          : m_givingUp ? RunTally::Ending::GaveUp
                                       : RunTally::Ending::Died);
    }
    // Outros and transitions are no stall. They set the count back to 0 rather than hold it, so
    // the full kStallFrames start again afterwards.
    const bool turnCanEnd = !screen.outro && !screen.transition && (screen.player || screen.dialog);
    m_framesWithoutTurn = turnCanEnd ? m_framesWithoutTurn + 1 : 0;
    if (m_framesWithoutTurn > kStallFrames && !m_finished) {
        finish(kStalled, "stall on floor " + std::to_string(floor) + " at turn " + std::to_string(turn) +
                             ": no turn ended in " + std::to_string(kStallFrames) + " frames");
    }
}

// Has to run while m_floor and the floor's counters still hold the old floor. Hit points and level
// are the ones followDungeon saw last.
void AutoPlayer::floorLeft() {
    m_figures.floor = m_floor;
    m_figures.turns = m_floorTurns;
    m_figures.kills = m_floorKills;
    m_figures.resumed = m_onResumedFloor;
    m_tally.FloorLeft(m_figures);
}

// --- Decisions ---

void AutoPlayer::tap(const engine::ScreenPoint& at, int pauseFrames) {
    m_gesture.Tap(at);
    // The pause begins only after the gesture's events are out, as Update posts those first.
    m_pause = pauseFrames;
}

void AutoPlayer::decide(const Screen& screen) {
    switch (screen.kind) {
    case Screen::Kind::Splash:
    case Screen::Kind::Title:
        // m_sceneFrames starts again with each scene, so the splash and the title each get their
        // own wait.
        if (m_sceneFrames >= kLookFrames) {
            tap(visibleCentre(), kLookFrames);
        }
        return;
    case Screen::Kind::Dungeon:
        decideInDungeon(screen);
        return;
    case Screen::Kind::None:
        return;
    }
}

// Goes from what lies on top to what lies beneath, and the order matters: the question about
// giving up appears with the options still open, so the dialog has to be asked for first. Only
// with nothing in the way, and the player able to act, is a turn played.
void AutoPlayer::decideInDungeon(const Screen& screen) {
    // Counts decisions in the dungeon, not frames spent in gestures or pauses.
    if (m_intent != Intent::None && ++m_intentFrames > kIntentFrames) {
        m_intent = Intent::None;
    }
    if (screen.outro) {
        if (screen.outro->isReady()) {
            tap(visibleCentre(), kLookFrames);
        }
    } else if (screen.transition) {
        return;
    } else if (screen.dialog) {
        answerDialog(screen);
    } else if (screen.options) {
        // Without a plan to give up, the tap goes to the screen's edge at y 5 instead of the
        // give-up row.
        const bool givingUp = m_intent == Intent::GiveUp;
        tap(givingUp ? MiddleOf(screen.options->getGiveupRow())
                     : engine::ScreenPoint(visibleCentre().x, 5.0f),
            2);
    } else if (screen.menu) {
        chooseCommand(screen);
    } else if (screen.detail || screen.windowOpen) {
        tap(visibleCentre(), kSettleFrames);
    } else if (screen.drawer && !screen.drawer->isClosed()) {
        useDrawer(screen);
    } else if (screen.playerCanAct) {
        act(screen);
    }
}

void AutoPlayer::answerDialog(const Screen& screen) {
    // Open options behind the dialog mean that it asks about giving up; otherwise it is taken for
    // the stairs' question. m_givingUp makes followDungeon count the coming ending as given up,
    // not as a death.
    if (screen.options) {
        m_tally.Played("give up");
        m_givingUp = true;
        m_intent = Intent::None;
        tap(MiddleOf(screen.dialog->getYesButton()), 2);
        return;
    }
    // Now and then the player stays on the floor and steps off the stairs again.
    const bool stay = chance(10);
    m_tally.Played(stay ? "stairs no" : "stairs yes");
    tap(MiddleOf(stay ? screen.dialog->getNoButton() : screen.dialog->getYesButton()), 2);
}

void AutoPlayer::chooseCommand(const Screen& screen) {
    const std::vector<std::string>& shown = screen.menu->getShownCommands();
    const auto found = std::find(shown.begin(), shown.end(), m_command);
    // A menu nobody planned for, or one without the wanted command, gets a tap at the screen's
    // edge and the plan is dropped.
    if (m_intent != Intent::Use || found == shown.end()) {
        m_intent = Intent::None;
        tap(engine::ScreenPoint(visibleCentre().x, 5.0f), kSettleFrames);
        return;
    }
    m_intent = Intent::None;
    m_tally.Played(m_command);
    const engine::Size size = screen.menu->getContentSize();
    // The commands share the height equally, the first at the top, while y grows upwards. With
    // height 120 and 3 commands a button is 40 high, and the second one's middle is at 120 - 40 *
    // 1.5 = 60.
    const float button = size.height / static_cast<float>(shown.size());
    const float y = size.height - button * (static_cast<float>(found - shown.begin()) + 0.5f);
    tap(screen.menu->convertToWorldSpace(engine::ScreenPoint(size.width / 2.0f, y)), kSettleFrames);
}

void AutoPlayer::openDrawer(const Screen& screen) {
    const engine::ScreenPoint tab = MiddleOf(screen.drawer->getTab());
    // Drags the tab 400 to the left; useDrawer closes the drawer with the same distance to the
    // right.
    m_gesture.Drag(tab, tab + engine::ScreenPoint(-400.0f, 0.0f), 10);
    m_pause = kSettleFrames;
}

void AutoPlayer::useDrawer(const Screen& screen) {
    WInventoryList* list = screen.drawer->getList();
    const engine::ScreenPoint middle = MiddleOf(list);
    const auto turnPageTo = [&](int page) {
        // To a higher page the drag runs from 150 right of the middle to 150 left of it, to a
        // lower page the other way. One drag is made per decision; if the page is still not the
        // right one, the next decision drags again.
        const float way = page > list->getCurrentPage() ? -1.0f : 1.0f;
        m_gesture.Drag(middle - engine::ScreenPoint(way * 150.0f, 0.0f),
                       middle + engine::ScreenPoint(way * 150.0f, 0.0f), 8);
        m_pause = kSettleFrames;
    };
    if (m_intent == Intent::Use) {
        // The item is looked up afresh at each decision. Its page is its row divided by the page
        // size, and it is tapped only once that page is showing.
        for (int row = 0; row < WInventoryList::kRowCount; ++row) {
            WInventoryListItem* item = list->GetListItemWidget(row);
            if (item && item->getUUID() == m_item) {
                if (row / WInventoryList::kItemsPerPage != list->getCurrentPage()) {
                    turnPageTo(row / WInventoryList::kItemsPerPage);
                } else {
                    tap(MiddleOf(item), 3);
                }
                return;
            }
        }
        // The item is not in the list: the plan is dropped and the drawer closed below.
        m_intent = Intent::None;
    } else if (m_intent == Intent::GiveUp) {
        tap(MiddleOf(screen.drawer->getOptionButton()), 3);
        // The intent stays, since decideInDungeon needs it to pick the give-up row once the
        // options are open.
        return;
    } else if (m_intent == Intent::Browse && m_browseStep < 2) {
        m_tally.Played("page");
        // Step 0 goes to page 1 and step 1 back to page 0; after that the drawer is closed.
        turnPageTo(m_browseStep == 0 ? 1 : 0);
        ++m_browseStep;
        return;
    }
    m_intent = Intent::None;
    // Above the list, whose own drags turn its pages.
    const engine::Rect rows = WorldRectOf(list);
    const engine::ScreenPoint from(GetVisibleSize().width * 0.3f, rows.origin.y + rows.size.height + 15.0f);
    m_gesture.Drag(from, from + engine::ScreenPoint(400.0f, 0.0f), 10);
    m_pause = kSettleFrames;
}

// --- Playing a turn ---

void AutoPlayer::act(const Screen& screen) {
    // The order is the player's priorities: use an item, hit an enemy beside it, throw darts, then
    // perhaps open the drawer for something else, and otherwise walk. At most one of them is
    // started per decision.
    const FloorPlanner planner(*screen.manager);
    const Vec2i cell = screen.player->GetCurrentIndex();
    if (planItemUse(screen)) {
        openDrawer(screen);
        return;
    }
    const Vec2i enemy = planner.AdjacentEnemy(cell);
    // A negative x means that no enemy is beside the player.
    if (enemy.x >= 0) {
        m_tally.Played("attack");
        tap(pointOf(screen, enemy), 0);
        return;
    }
    if (throwDarts(screen, planner)) {
        return;
    }
    if (!m_floorChoicesMade && screen.manager->GetTurnNumber() > 3) {
        // Set before drawing, so that each floor gets one draw whatever comes of it.
        m_floorChoicesMade = true;
        // Giving up comes once in 30; of the other 29, one in three browses, so about 32 draws in
        // 100 open the drawer to look.
        m_intent = chance(30) ? Intent::GiveUp : chance(3) ? Intent::Browse : Intent::None;
        m_browseStep = 0;
        m_intentFrames = 0;
        if (m_intent != Intent::None) {
            openDrawer(screen);
            return;
        }
    }
    walk(screen, planner);
}

// Drinks when low, reads a scroll when low with nothing to drink, and puts on gear when none of its
// kind is worn: each through the drawer's item menu.
bool AutoPlayer::planItemUse(const Screen& screen) {
    const Actor& player = *screen.player;
    // Strictly below half: with 20 at most, 10 is not low and 9 is.
    const bool low = player.GetParameterValue("HP") < player.GetParameterValue("MaxHP") * 0.5f;
    std::vector<tUUID> carried;
    player.GetAllItemIds(carried);
    // A default tUUID stands for "none found" in these three, and the loop keeps the first match
    // of each.
    tUUID drink, scroll, gear;
    // Indexed by item type; only 1 and 2 are used.
    bool worn[3] = {false, false, false};
    for (const tUUID& uuid : carried) {
        tItemData kind;
        if (uuid == tUUID() || !screen.manager->FindItemDataByUUID(kind, uuid)) {
            continue;
        }
        const int type = std::atoi(kind.ItemType.c_str());
        if (type == 1 || type == 2) {
            worn[type] = worn[type] || player.IsEquippedItem(uuid);
        }
        if (isOneOf(kind.ID, std::begin(kHealing), std::end(kHealing)) && drink == tUUID()) {
            drink = uuid;
        } else if (isOneOf(kind.ID, std::begin(kScrolls), std::end(kScrolls)) && scroll == tUUID()) {
            scroll = uuid;
        } else if ((type == 1 || type == 2) && !player.IsEquippedItem(uuid) && gear == tUUID()) {
            gear = uuid;
        }
    }
    tItemData gearKind;
    // `gear` is only ever set for type 1 or 2, so the index stays inside `worn`.
    const bool gearWanted = gear != tUUID() && screen.manager->FindItemDataByUUID(gearKind, gear) &&
                            !worn[std::atoi(gearKind.ItemType.c_str())];
    m_item = low && drink != tUUID()    ? drink
             : low && scroll != tUUID() ? scroll
             : gearWanted               ? gear
                                        : tUUID();
    // With nothing chosen m_item equals the empty `drink` and this gives "DRINK", which has no
    // effect because the intent is then None.
    m_command = m_item == drink ? "DRINK" : m_item == scroll ? "READ" : "EQUIP";
    // Set either way, so a call that finds nothing to use also clears an earlier plan.
    m_intent = m_item == tUUID() ? Intent::None : Intent::Use;
    m_intentFrames = 0;
    return m_intent == Intent::Use;
}

// Turns toward an enemy in line (a drag off the player's own cell costs no turn), then throws.
bool AutoPlayer::throwDarts(const Screen& screen, const FloorPlanner& planner) {
    std::vector<tUUID> carried;
    screen.player->GetAllItemIds(carried);
    const bool hasDarts = std::any_of(carried.begin(), carried.end(), [&screen](const tUUID& uuid) {
        tItemData kind;
        return uuid != tUUID() && screen.manager->FindItemDataByUUID(kind, uuid) && kind.ID == kDarts;
    });
    const Vec2i cell = screen.player->GetCurrentIndex();
    // Enemies are only looked for when there are darts to throw.
    const eDirection direction = hasDarts ? planner.EnemyInLine(cell, kDartReach) : eDirection::none;
    if (direction == eDirection::none) {
        return false;
    }
    // Turning takes this whole decision. The throw follows at a later one, if the enemy is still
    // in line and the player faces it.
    if (screen.player->GetDirection() != direction) {
        m_gesture.Drag(pointOf(screen, cell), pointOf(screen, cell + CalcDirectionToMapOffset(direction)), 3);
        m_pause = 2;
        return true;
    }
    m_tally.Played("darts");
    tap(MiddleOf(screen.footer->getShortcutButton()), 0);
    return true;
}

void AutoPlayer::walk(const Screen& screen, const FloorPlanner& planner) {
    const Vec2i cell = screen.player->GetCurrentIndex();
    const int turn = screen.manager->GetTurnNumber();
    // A walking tap that ended no turn reached too far: the next one asks for less.
    m_reach = turn == m_turnAtLastWalk ? std::max(0, m_reach / 2) : kLongestWalk;
    // While no turn ends the reach goes 6, 3, 1, 0. At 0 no step is left and the tap below falls
    // on the player's own cell; once a turn has ended the reach is 6 again.
    m_turnAtLastWalk = turn;
    // An item a few steps away is worth the detour while there is room for it.
    std::vector<Vec2i> route;
    if (screen.player->hasFreeSlot()) {
        route = planner.RouteToNearest(cell, planner.ItemCells(cell));
        // A route that is too long is dropped, not shortened: 8 steps are walked, 9 become an
        // empty route and the stairs are tried instead.
        route.resize(route.size() <= static_cast<size_t>(kItemDetour) ? route.size() : 0);
    }
    if (route.empty()) {
        // On the stairs, after a "no", the player first steps to a neighbouring cell, since a
        // route to the stairs would have nowhere to go.
        route = planner.IsStairs(cell) ? std::vector<Vec2i>{planner.FreeNeighbour(cell)}
                                       : planner.RouteTo(cell, planner.StairsCell(), false);
    }
    // Enemies that close a corridor are walked at: the one that comes beside the player is fought.
    if (route.empty()) {
        route = planner.RouteTo(cell, planner.StairsCell(), true);
    }
    int steps = std::min(static_cast<int>(route.size()), m_reach);
    // Looks for the farthest cell of the route that can be tapped, going back one step at a time.
    // y is halved to count rows: from y 10 to y 24 is 12 - 5 = 7 rows, which still fits.
    while (steps > 0) {
        const Vec2i& target = route[static_cast<size_t>(steps - 1)];
        if (std::abs(target.x - cell.x) <= kWindowColumns &&
            std::abs(target.y / 2 - cell.y / 2) <= kWindowRows && canTap(screen, pointOf(screen, target))) {
            break;
        }
        --steps;
    }
    // With no way to go the player attacks the air before it, which ends the turn like a wait.
    m_tally.Played(steps > 0 ? "walk" : "attack the air");
    tap(pointOf(screen, steps > 0 ? route[static_cast<size_t>(steps - 1)] : cell), 0);
}

engine::ScreenPoint AutoPlayer::pointOf(const Screen& screen, const Vec2i& cell) const {
    engine::ScreenPoint position;
    CalcIndexToPosition(position, cell);
    // Converted through the field layer, so that the tap follows the layer wherever it has been
    // moved to.
    return screen.dungeon->getFieldLayer()->convertToWorldSpace(position);
}

// On the floor where the player's touches are heard, clear of the header, the footer and the drawer's tab.
bool AutoPlayer::canTap(const Screen& screen, const engine::ScreenPoint& point) const {
    const engine::ScreenPoint fromCentre = point - visibleCentre();
    const float radius = GetViewSize().height / 2.0f - kClaimMargin;
    // Distances are compared squared, which saves the root. The left edge keeps a quarter of the
    // tab's width free, 20, and the right edge the full 80. A missing header or footer rules
    // nothing out.
    return fromCentre.x * fromCentre.x + fromCentre.y * fromCentre.y <= radius * radius &&
           point.x > kTabWidth * 0.25f && point.x < GetVisibleSize().width - kTabWidth &&
           !(screen.header && inside(WorldRectOf(screen.header), point)) &&
           !(screen.footer && inside(WorldRectOf(screen.footer), point));
}

} // namespace autoplay
