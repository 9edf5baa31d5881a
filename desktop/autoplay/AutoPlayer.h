#pragma once

#include "autoplay/Gesture.h"
#include "autoplay/RunTally.h"
#include "autoplay/Screen.h"

#include "Game/TDelegate.h"
#include "Game/Vec2i.h"
#include "Game/tUUID.h"

#include <cstdint>
#include <random>
#include <string>

namespace autoplay {

class FloorPlanner;

// A player that plays the game through its screens with nothing but the pointer, as a person would:
// through the splash and the title, toward the stairs by tap-to-move routes, at the enemies beside
// it, darts thrown by the shortcut button, potions and scrolls through the drawer's item menus, the
// stairs question answered, giving up now and then through the options, and a new game after every
// ending. It reads only what the screen shows and changes the game only by the touches it posts.
class AutoPlayer {
public:
    struct Options {
        uint32_t seed = 0;    // its own choices; the game's draws are seeded apart
        int floors = 0;       // stop once this many floors, reached in this process, are left; 0: never
        double seconds = 0.0; // stop after this much real time; 0: never
    };
    // Exit statuses of a run that went wrong.
    static constexpr int kStalled = 3;
    static constexpr int kMemoryGrows = 4;
    // Frames in which the player can act and no turn ends before the run counts as stalled.
    static constexpr int kStallFrames = 5000;

    AutoPlayer(const Options& options, Gesture::Post post);

    // Once per frame, before it runs: looks at the screen the last frame left and posts the touches
    // of this one.
    void Update();
    // How long the frame just run took; the dungeon's frames are tallied.
    void FrameRan(double seconds);
    bool isFinished() const { return m_finished; }
    // 0, kStalled or kMemoryGrows.
    int exitStatus() const { return m_exitStatus; }
    // The summary line (also printed when the run finishes).
    std::string Summary() const { return m_tally.Summary(); }
    const RunTally& tally() const { return m_tally; }

private:
    enum class Intent { None, Use, Browse, GiveUp };

    void followRun(const Screen& screen);
    void followDungeon(const Screen& screen);
    void floorLeft();
    void finish(int status, const std::string& why);
    void decide(const Screen& screen);
    void decideInDungeon(const Screen& screen);
    void answerDialog(const Screen& screen);
    void useDrawer(const Screen& screen);
    void chooseCommand(const Screen& screen);
    void act(const Screen& screen);
    bool planItemUse(const Screen& screen);
    bool throwDarts(const Screen& screen, const FloorPlanner& planner);
    void walk(const Screen& screen, const FloorPlanner& planner);
    bool canTap(const Screen& screen, const engine::ScreenPoint& point) const;
    engine::ScreenPoint pointOf(const Screen& screen, const Vec2i& cell) const;
    void tap(const engine::ScreenPoint& at, int pauseFrames);
    void openDrawer(const Screen& screen);
    bool chance(int inHowMany);

    Options m_options;
    Gesture::Post m_post;
    Gesture m_gesture;
    RunTally m_tally;
    std::mt19937 m_random;
    int m_pause = 0; // frames to let the screen settle before the next decision
    bool m_finished = false;
    int m_exitStatus = 0;

    // The run as followed on the screen.
    engine::Node* m_scene = nullptr; // only compared, never used
    int m_sceneFrames = 0;
    bool m_inDungeon = false;
    bool m_endingSeen = false;
    bool m_titleOfferedSave = false; // the last title seen goes on with a saved run
    bool m_onResumedFloor = false;   // the floor now played was reached before this process
    int m_floor = 0;
    int m_turn = 0;
    int m_floorTurns = 0;
    int m_floorKills = 0;
    int m_framesWithoutTurn = 0;
    RunTally::FloorFigures m_figures;
    std::string m_playerId;
    TSubscription m_kills; // the dungeon's ActorDestroyEvent

    // The bot's own plans.
    Intent m_intent = Intent::None;
    int m_intentFrames = 0;
    tUUID m_item;
    std::string m_command;
    int m_browseStep = 0;
    bool m_givingUp = false;
    bool m_floorChoicesMade = false; // browse or give up, considered once a floor
    int m_reach = 6;                 // steps of the next walking tap
    int m_turnAtLastWalk = -1;
};

} // namespace autoplay
