#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Types.h"
#include "Engine/Input/Key.h"
#include "Engine/Scene/Sprite.h"
#include "Game/Component/Actor/ActorComponent.h"
#include "Game/GridFunctions.h"
#include "Game/TDelegate.h"
#include "Game/Vec2i.h"
#include "Game/tUUID.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class KeyListener;
class Scheduler;
class Touch;
class TouchEvent;
class TouchListener;
} // namespace engine
struct tPlayerEXPTable;

// The player's behaviour: turns touches on the floor and the item commands of the interface into
// the player's action of the turn (through the Decide operations, which every way of playing calls), walks
// tap-to-move routes one step per turn, asks whether to go down when the player ends a step on the stairs,
// and keeps the player's bookkeeping after every action (HP regeneration, MP use) and every kill (experience
// and levels). Registered as "player_input".
//
// The view keeps the player at the centre of the screen, so a touch is read as a cell relative to
// the player. The turn loop asks RequestAction each cycle; without a route to walk or a held wait
// the control answers later, through the actor's RequestActionResponseEvent, when a touch or an
// item command decides.
//
// The sources split by concern: PlayerActionControl.cpp (lifetime, decision, execution, item
// commands, the stairs question), PlayerActionControlDecisions.cpp (what the player asks for),
// PlayerActionControlTouch.cpp (touches and routes), PlayerActionControlKeys.cpp (the keyboard) and
// PlayerActionControlBookkeeping.cpp (after actions and kills).
class PlayerActionControl : public ActorComponent {
public:
    enum class eActionType : int {
        None = 0,
        Move = 1,   // one step along the route
        Attack = 2, // in the facing direction
        Wait = 3,
        Put = 4,
        PickUp = 5,
        Swap = 6,
        Throw = 7,
        Use = 8, // drink or read
        Equip = 9,
        Unequip = 10,
        Shot = 11,
        Turn = 12, // face another way; costs no turn
    };

    static const std::string COMPONENT_NAME;
    // Null when init fails.
    static PlayerActionControl* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    eComponentType GetComponentType() const override { return eComponentType::ActionControl; }
    bool RequestAction() override;
    void ExecAction() override;
    eActorActionType GetActionType() const override;
    bool IsLastActionMove() const override { return m_actionType == eActionType::Move; }
    bool IsActionFinished() override;
    void ClearAction() override;
    // The count of finished actions and the HP regenerated but not yet whole, which the next
    // actions go on from.
    void WriteSave(SaveWriter& writer) const override;
    void ReadSave(const SaveValue& saved, const std::string& where) override;

    // --- Decisions (PlayerActionControlDecisions.cpp) ---
    // What the player asks for, by a tap or otherwise; each answers the turn loop's request the
    // same way whoever asked. A decision that makes no sense where the player stands does nothing.
    //
    // Steps onto the neighbouring cell that way, or attacks whoever stands there; `pickUp` false
    // steps onto an item and leaves it lying.
    void DecideStep(eDirection direction, bool pickUp = true);
    // Faces that way and attacks; eDirection::none attacks the way the player faces.
    void DecideAttack(eDirection direction);
    // A route to the cell, one step a turn; a route being walked is replaced by the new one.
    void DecideWalkTo(const Vec2i& cell, bool pickUp = true);
    // Faces that way without moving; costs no turn.
    void DecideTurn(eDirection direction);
    // Lets one turn pass.
    void DecideWait();
    // Asks whether to go down, while the player stands on the stairs waiting for a decision; false
    // elsewhere.
    bool DecideTakeStairs();
    // An item command of the item menus ("DRINK", "THROW", ...) on that item of the player's.
    void DecideItemCommand(const tUUID& item, const std::string& command);

    // What the control holds now (tests and the interface read it).
    eActionType getDecidedAction() const { return m_actionType; }
    const std::vector<Vec2i>& getRoute() const { return m_route; }
    const Vec2i& getMoveTarget() const { return m_moveTarget; }
    engine::Sprite* getMoveTargetPointer() const { return m_moveTargetPointer.get(); }
    bool isTouchHeld() const { return m_touchHeld; }
    // The step or wait key held down, repeated at every request of the turn loop; Unknown when none.
    engine::Key getHeldKey() const { return m_heldKey; }
    // The way the pad's stick or d-pad holds, repeated the same way; none when neither does.
    eDirection getPadDirection() const { return m_padDirection; }

    PlayerActionControl();

protected:
    ~PlayerActionControl() override;

private:
    // --- Touch (PlayerActionControlTouch.cpp) ---
    void installTouchListener();
    bool onTouchBegan(engine::Touch* touch, engine::TouchEvent* event);
    void onTouchMoved(engine::Touch* touch, engine::TouchEvent* event);
    void onTouchEnded(engine::Touch* touch, engine::TouchEvent* event);
    void onTouchCancelled(engine::Touch* touch, engine::TouchEvent* event);
    void onHoldTimer();
    void releaseTouch();
    void decideTap(const engine::Touch& touch);
    // The cell under a screen point: the screen centre stands for the player's position.
    Vec2i getTouchIndex(const engine::ScreenPoint& point) const;

    // --- Keys (PlayerActionControlKeys.cpp) ---
    void installKeyListener();
    bool onKeyPressed(const engine::KeyPress& press);
    void onKeyReleased(engine::Key key);
    void holdPadDirection(eDirection direction);
    // Nothing is held any more (the actor left the scene, where nobody hears the releases).
    void letGoOfKeys();
    // The held key's action of this request; false when it has none to take here.
    bool planHeldKey();

    // --- Planning (PlayerActionControlDecisions.cpp) ---
    // Each sets the decision up and says whether the turn loop has yet to hear of it.
    bool planStep(eDirection direction, bool pickUp);
    void planAttack(eDirection direction);
    bool planWalkTo(const Vec2i& cell, bool pickUp);

    // --- Route (PlayerActionControlTouch.cpp) ---
    void setMoveTarget(const Vec2i& cell);
    void onMoveTargetChanged(const Vec2i& target);
    void clearRoute();
    // The offset from the player's position to the next step of the route.
    engine::ScreenPoint offsetToNextStep() const;

    // --- Execution and commands (PlayerActionControl.cpp) ---
    // The engine scheduler's one-shot call for this control; it waits while the control is off the
    // running scene.
    void scheduleOnce(std::function<void()> callback, float delay, const std::string& key);
    void announceDecision();
    void onExecItemCommandRequested(int actorIndex, tUUID item, std::string command);
    void execEquipItem();
    void execUnequipItem();
    void changeEquipment(void (Actor::*change)(const tUUID&, bool));
    // Opens the question; false when it could not be shown, and the action then ends as usual.
    // `afterStep`: the question holds the step just taken unfinished, and "いいえ" finishes it.
    bool askNextFloor(bool afterStep);
    bool isOnStairs() const;

    // --- Bookkeeping (PlayerActionControlBookkeeping.cpp) ---
    void onParentActionFinished();
    void onActorKilled(int killedActorIndex);
    void readBookkeepingSettings();
    void levelUp(const tPlayerEXPTable& from, const tPlayerEXPTable& to);

    engine::Scheduler* m_scheduler = nullptr; // the engine's, which lives as long as the program
    bool m_entered = false;                   // in the running scene
    bool m_touchListenerInstalled = false;
    double m_touchBeganTime = 0.0; // seconds; the last touch that began off the player's cell
    engine::Ref<engine::Sprite> m_moveTargetPointer; // on the floor layer, over the route's target
    bool m_touchHeld = false;                        // a claimed touch is down
    bool m_touchMoved = false;                       // the touch left its first cell, or the hold timer fired
    bool m_finishChecked = false;                    // the stairs were considered for the current action
    eActionType m_actionType = eActionType::None;
    std::string m_itemCommand; // of the last accepted item command
    tUUID m_itemUUID;
    Vec2i m_touchIndex; // the cell where the current touch began
    Vec2i m_moveTarget;
    std::vector<Vec2i> m_route;        // next step first, ending with the target; not the player's cell
    int32_t m_actionCount = 0;         // the player's finished actions
    float m_hpRegenAccumulator = 0.0f; // regenerated HP not yet applied, below 1 after each action

    bool m_bookkeepingSettingsRead = false;
    float m_cureHPRate = 0.0f;
    int m_useMPActionCount = 0;
    engine::Ref<engine::TouchListener> m_touchListener;
    engine::Ref<engine::KeyListener> m_keyListener;
    engine::Key m_heldKey = engine::Key::Unknown;
    int m_dpadHeld = 0;                           // bits of dpadBitOf
    eDirection m_padDirection = eDirection::none; // the stick's or the d-pad's, held
    // The game manager's item commands, the actor's events and the stairs question: they end with
    // the control.
    TSubscriptions m_subscriptions;
};
