#pragma once

#include "Engine/Action/Action.h"
#include "Engine/Core/Object.h"
#include "Engine/Scene/Node.h"
#include "Game/Component/Actor/ActorComponent.h"
#include "Game/DataList/ItemData.h"
#include "Game/Object/ActionAnimationNames.h"
#include "Game/Object/tItemObjectData.h"
#include "Game/Save/SaveFields.h"
#include "Game/TDelegate.h"
#include "Game/ValueMap.h"
#include "Game/Vec2i.h"
#include "Game/tUUID.h"

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

class Actor;
class Map;

// The in-game sound effects, played by number.
enum class eSEType : int {
    CommonDamage = 0,
    Cure = 1,
    EnemyAttack = 2,
    PlayerAttack = 3,
    PressCancel = 4,
    PressOK = 5,
    ThrowDarts = 6,
    ThrowItem = 7,
};

// The in-game scene's keeper of the run: actors, the floor, items, messages and the turn loop.
// The in-game scene adds it as its child named "GameManager"; the rest of the game reaches it
// through GetGameManager().
//
// The turn loop never polls: it moves on when an actor announces its decision and when the last of
// the actions started through RunActorAction ends. The sources split by concern: GameManager.cpp
// (lifetime, settings, the actor list), GameManagerTurnLoop.cpp, GameManagerDamage.cpp,
// GameManagerMessages.cpp, GameManagerAnimations.cpp, GameManagerSound.cpp and GameManagerItems.cpp.
class GameManager : public engine::Node {
public:
    static GameManager* create();
    bool init() override;

    TDelegate<void(std::string)> MessageLogAddedEvent;
    // The actor of that index changed its items or equipment.
    TDelegate<void(int)> InventoryChangedEvent;
    // (actor index, item, command text) chosen in the interface.
    TDelegate<void(int, tUUID, std::string)> ExecItemCommandRequestedEvent;
    // The number of the turn that just ended.
    TDelegate<void(int)> TurnEndedEvent;
    TDelegate<void()> NextFloorRequestedEvent;
    // The new floor number.
    TDelegate<void(int)> FloorChangedEvent;
    // A turn end has done all it does (the dead are gone, effects counted down, the turn counted)
    // and the run rests until the next decision: the moment it is saved.
    TDelegate<void()> TurnSettledEvent;
    // Declared for the header; level changes reach it through ActorParameterChangedEvent.
    TDelegate<void(int, int)> ActorLevelChangedEvent;
    // (actor index, parameter name, value before, value asked for before any clamping).
    TDelegate<void(int, const std::string&, float, float)> ActorParameterChangedEvent;
    // (character ID, cell) of an actor whose death has been shown.
    TDelegate<void(const std::string&, const Vec2i&)> ActorDestroyEvent;

    // --- Actors ---
    // Creates and lists the actor with the next index; the caller places it in the scene. Null
    // (nothing listed) when the actor cannot be created.
    Actor* AddActor(const std::string& id);
    // Null for a dead actor's slot; an index outside the list is reported and gives null.
    Actor* GetActor(int index) const;
    // The first listed actor standing on the cell (the dead too, until the turn end), or null.
    Actor* GetActor(const Vec2i& index) const;
    // A copy of the list, empty slots included.
    void GetAllActor(std::vector<Actor*>& out) const;
    // Takes every enemy off the floor; the player alone stays listed.
    void ClearEnemyActor();
    // The player goes one floor down: the turn count starts again and the player may act at once.
    void NextFloor();

    Map* GetMapInstance() const { return m_map; }
    int GetCurrentFloor() const { return m_currentFloor; }
    int GetTurnNumber() const { return m_turnNumber; }
    // Seconds one action animation takes (the walking speed of the options).
    float GetActionSecond() const { return m_actionSecond; }
    void SetActionSecond(float seconds);
    unsigned char GetMiniMapOpacity() const { return m_miniMapOpacity; }
    // Also fades the floor map's minimap to the new value.
    void SetMiniMapOpacity(unsigned char opacity);
    // Adds the node to the in-game layer (the manager's parent), above the scrolling floor.
    void AddToViewport(engine::Node* node, int z);

    // --- Turn loop ---
    // Runs the action on the node and lets the loop wait for it: the loop moves on only when every
    // action started this way has ended.
    void RunActorAction(engine::Node* node, engine::FiniteTimeAction* action);

    // --- Combat ---
    // The attacker's strength against the defender's, ±12.5 % at random.
    int CalculateDamageValue(const Actor* attacker, const Actor* defender) const;
    // Restarts the damage generator from a fixed seed: tests and reproducible runs do; the game
    // otherwise never.
    static void ReseedDamageRandom(uint32_t seed);
    // That generator, for a saved run to carry its state over.
    static std::mt19937& DamageRandomGenerator();

    // --- Message log ---
    // Adds the line made from the format of that ID and the tag values; an unknown ID adds nothing.
    void LogMessage(const std::string& id, const ValueMap& tags);
    // The newest `count` lines, newest first.
    void GetMessageLogs(std::vector<std::string>& out, int count) const;

    // --- Item registry ---
    // Every item of the run, wherever it lies, exists once here. Lookups are linear: a run holds a
    // few dozen items at most.
    //
    // A new live item with one component per name of its kind's record, in that order; a name no
    // component is registered under gives none, and a kind the tables do not know gives an item
    // without components. A parameter a component needs and the record lacks (or gives as no
    // number) is logged once per item kind and parameter, and reads as 0.
    tUUID CreateItem(const std::string& itemId, int amount, int extraValue);
    // Destroys the item's components (once no copy still uses them) and forgets it; false if unknown.
    bool RemoveItem(const tUUID& item);
    bool GetItem(tItemObjectData& out, const tUUID& item) const;
    // The record of the item's kind; false when the item or its kind is unknown.
    bool FindItemDataByUUID(tItemData& out, const tUUID& item) const;
    // Merges the stack `from` into `into` of the same kind; `from` leaves the registry.
    void AppendItem(const tUUID& into, const tUUID& from);
    // Takes `count` off the stack into a new item of the same kind; the empty identifier when
    // nothing was split.
    tUUID SplitItem(const tUUID& item, int count, int extraValue);
    // One charge spent (amount - 1). An item at 0 stays registered; its users decide.
    void UseItem(const tUUID& item);
    // Amount + value (a scroll strengthening a weapon).
    void BuffItem(const tUUID& item, int value);

    // --- Animations and sounds ---
    bool LoadFrameAnimationList(const std::string& path);
    // Read once per path and kept; false (out unchanged) when the file cannot be read.
    bool LoadActionList(ActionList& out, const std::string& path);
    void PlaySE(eSEType type) const;

    // --- Saved run (GameManagerSave.cpp) ---
    // The message lines a saved run keeps, newest first: all that the history window shows.
    static constexpr int kSavedMessageLines = 100;
    // The floor number, the turn, the newest message lines and the item registry. The actors are
    // written by the run's save, each by itself.
    void WriteSave(SaveWriter& writer) const;
    // Takes them back into a manager that has no items yet; items of kinds the tables do not know
    // are left out, with a line each. A floor number beyond `lastFloor`, where the run ends, reads
    // as that floor.
    void ReadSave(const SaveValue& run, int lastFloor);
    // Lists an empty actor slot, as a dead enemy leaves until the floor ends: the saved actors
    // keep their indices.
    void AddEmptyActorSlot();
    // Goes on from a restored turn end as the turn end itself went on: the first actor able to
    // act is asked.
    void ResumeTurnLoop();

protected:
    ~GameManager() override;

private:
    bool requestActionLoop(int start);
    bool execActionLoop();
    void onRequestActionResponse(int index);
    void onActionFinished(engine::Action* action);
    void onActorActionFinished();
    bool IsAllActionFinished() const;
    bool isPossibleActorAction(const Actor* actor) const;
    bool isContainActionType(eActorActionType type) const;
    void onTurnEnded();
    void endTurnsUntilSomeoneActs();
    // Takes the listed actor off the floor for good: its shadow, its node, the list's reference
    // and the manager's subscription to it.
    void removeFromFloor(size_t index);
    void readSettings();
    // A live item of the kind under the identifier given, with its components.
    tUUID addItem(const tUUID& uuid, const std::string& itemId, int amount, int extraValue);
    tItemObjectData* findItem(const tUUID& item);
    const tItemObjectData* findItem(const tUUID& item) const;
    // True the first time the text is given: data faults of an item kind are logged once, however
    // many items of the kind are made.
    bool isFirstItemReport(const std::string& fault);
    void preloadSoundEffects() const;
    void unloadSoundEffects() const;

    std::vector<engine::Ref<Actor>> m_actors;    // index = actor index; 0 is the player
    std::vector<TSubscription> m_actorResponses; // beside m_actors: each actor's announced decisions
    std::set<int> m_executedActors;              // executed in the current cycle
    std::map<std::string, ActionList> m_actionListCache;
    std::vector<std::string> m_loadedAnimationNames;
    std::vector<std::string> m_messageLogs;       // newest first
    std::vector<tItemObjectData> m_items;         // the item registry, in creation order
    std::set<std::string> m_reportedItemProblems; // data faults of item kinds, each logged once
    std::vector<engine::Ref<engine::Action>> m_runningActions;
    int m_turnNumber = 1;
    int m_currentFloor = 1;
    float m_actionSecond = 0.4f;
    unsigned char m_miniMapOpacity = 127;
    Map* m_map = nullptr; // a child of the manager
    static constexpr int kNobody = -1;
    // The actor asked for its decision and not yet answered; kNobody while actions run, so that a
    // decision announced then (a tap during the animations) makes nobody act twice. A floor begins
    // with the player's decision.
    int m_awaitedActor = 0;
};
