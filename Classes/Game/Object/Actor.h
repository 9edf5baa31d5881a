#pragma once

#include "Engine/Core/Types.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/Sprite.h"
#include "Game/Component/Actor/ActorComponent.h"
#include "Game/Component/Item/ItemComponent.h"
#include "Game/DataList/DataListType.h"
#include "Game/GridFunctions.h"
#include "Game/Object/ActionAnimationNames.h"
#include "Game/Object/ActorInventory.h"
#include "Game/Object/ActorParameters.h"
#include "Game/Object/ActorStatusEffects.h"
#include "Game/Object/StatusEffect.h"
#include "Game/TDelegate.h"
#include "Game/Vec2i.h"
#include "Game/tUUID.h"

#include <set>
#include <string>
#include <vector>

// One character on the floor: the player (always actor index 0) or an enemy, built from its
// character record. Its parts hold its state: its numbers (ActorParameters), its status effects
// (ActorStatusEffects), its slots and worn items (ActorInventory); the actor ties them to the floor,
// the game manager and the animations, keeps its action energy, and plays its actions. Its
// behaviour component decides what it does; the game manager's turn loop decides when.
//
// The actor's sources split by concern: Actor.cpp (creation, placement, components), ActorCombat.cpp
// (blows and death), ActorStatusIcons.cpp, ActorActions.cpp (energy and actions), ActorItems.cpp
// (inventory changes, equipment and the item actions), ActorSave.cpp.
class Actor : public engine::Node {
public:
    using eParamOperator = ActorParameters::eParamOperator;
    using tStatusEffectType = ActorStatusEffects::tStatusEffectType;

    // Null when the node cannot be initialised. An unknown character ID builds an actor from the
    // record's defaults.
    static Actor* create(const std::string& id);
    bool init(const std::string& id);

    // The decision of this cycle is made; carries the actor's index.
    TDelegate<void(int)> RequestActionResponseEvent;
    TDelegate<void()> ActionFinishedEvent;
    TDelegate<void(const engine::ScreenPoint&)> PositionChangedEvent;
    // This actor's blow killed the actor of that index.
    TDelegate<void(int)> ActorKilledEvent;

    // --- Named parameters: "HP", "MaxHP", "MP", "MaxMP", "EXP", "Power", "MaxPower", "Level", "Attack"
    // An unknown name reads as 0, with an assertion line.
    // Every accepted write raises the game manager's ActorParameterChangedEvent.
    float GetParameterValue(const std::string& name) const { return m_parameters.GetValue(name); }
    void UpdateParameterValue(const std::string& name, eParamOperator op, float value) {
        m_parameters.UpdateValue(name, op, value);
    }
    void Damage(int value) { m_parameters.Damage(value); }
    bool IsDead() const { return m_parameters.IsDead(); }
    bool IsPlayer() const;
    std::string GetActorName() const { return m_parameters.Record().DisplayName; }
    const std::string& getCharacterId() const { return m_parameters.Record().ID; }

    // --- Combat ---
    int CalculateAttackStrength() const;
    int CalculateDefenseStrength() const;
    // A blow of `damage` from one actor to another, both by index: the target blinks, takes the
    // damage, the log tells it, and a kill is announced to the attacker.
    static void Attack(int attackerIndex, int targetIndex, int damage);
    // The hit blink has ended: a dead actor now disappears from the floor.
    void onDamaged();

    // --- Status effects ---
    // Applying a kind that is active raises its level and restarts its turns.
    // Every change redraws the icons over the body.
    void AddStatusEffect(eStatusEffect kind, int turns) { m_statusEffects.Add(kind, turns); }
    void removeStatusEffect(const tUUID& id) { m_statusEffects.Remove(id); }
    // One turn passes: effects count down and expired ones end.
    void updateStatusEffect() { m_statusEffects.CountDown(); }
    bool isAvailableStatusEffect(eStatusEffect kind) const { return m_statusEffects.IsActive(kind); }
    const std::vector<tStatusEffectType>& getStatusEffects() const { return m_statusEffects.GetState(); }

    // --- Inventory ---
    // InventorySize slots; the occupied ones always come first, in the order the items came. Every
    // change raises the game manager's InventoryChangedEvent with this actor's index.
    //
    // Into the first free slot; nothing when every slot is taken (or the item is already held).
    void AddItem(const tUUID& item);
    // Empties the item's slot and closes the gap.
    void RemoveItem(const tUUID& item);
    bool hasItem(const tUUID& item) const { return m_inventory.Has(item); }
    bool hasFreeSlot() const { return m_inventory.HasFreeSlot(); }
    // `replacement` takes the slot of `held`, at the same position; nothing when `held` is not held.
    void SwapItem(const tUUID& held, const tUUID& replacement);
    // Every slot, free ones (empty identifiers) included.
    void GetAllItemIds(std::vector<tUUID>& out) const { out = m_inventory.Slots(); }

    // --- Equipment ---
    // Held items worn, at most one per item type: equipping a second of a type takes the first off.
    // `log` writes the message-log line.
    void EquipItem(const tUUID& item, bool log);
    void UnequipItem(const tUUID& item, bool log);
    bool IsEquippedItem(const tUUID& item) const { return m_inventory.IsEquipped(item); }

    // --- Item actions: each is the actor's whole action and ends it, whatever it found ---
    // Down onto the actor's cell, unless an item lies there already.
    void PutItem(const tUUID& item);
    void PickUpItem(const tUUID& item);
    // Exchanges the held item with the one on the actor's cell.
    void SwapItem(const tUUID& item);
    // The item's components carry these out and end the action; an item none of them takes up
    // ends it at once.
    void ThrowItem(const tUUID& item);
    void ShotMagicGun(const tUUID& item);
    void UseItem(const tUUID& item, const std::string& command);

    // --- Arriving on an item ---
    // Takes the floor item into the inventory, onto a stack of its kind when it is stackable.
    // With no free slot and no stack the item stays on the floor and the log says so.
    void pickUpItem(const tUUID& item);
    // Tells the log that the actor stepped onto the item (when logging is on).
    void rideToItem(const tUUID& item);
    // Whether a step onto an item picks it up; the player's control decides before each step.
    void setPickUpItemEnabled(bool enabled) { m_pickUpItemEnabled = enabled; }
    // Whether stepping onto items is written to the message log (the player's steps are).
    void setOutputLogEnabled(bool enabled) { m_outputLogEnabled = enabled; }

    // --- Behaviour components ---
    void addComponent(ActorComponent* component);
    std::vector<ActorComponent*> getComponents(ActorComponent::eComponentType type) const;

    // --- What the turn loop asks ---
    // At least 10 energy and alive.
    bool IsPossibleAction() const;
    // Asks for this cycle's decision; raises RequestActionResponseEvent at once when it is ready.
    void requestAction();
    // Spends 10 energy and starts the decided action.
    void execAction();
    eActorActionType getActionType() const;
    bool IsActionFinished() const { return m_actionFinished; }
    void ClearAction();
    // The energy gained at a turn end, by speed and speed effects.
    void cureActionEnergy();
    void OnTurnEnded();
    int getActionEnergy() const { return m_actionEnergy; }

    // --- What the behaviour components use ---
    // Seconds the next move or attack animation lasts.
    void SetActionTime(float seconds) { m_actionTime = seconds; }
    // The logical cell becomes the one under position + delta at once, while the sprite still moves.
    void UpdateCurrentIndex(const engine::ScreenPoint& delta);
    // A step by delta points over the action time; a zero delta is a step on the spot.
    void MoveBy(const engine::ScreenPoint& delta);
    // A lunge toward the neighbouring cell; an actor standing there takes a blow.
    void AttackTo(eDirection direction);
    // Waits 0.1 seconds, whatever the action time.
    void Wait();
    void setDirection(eDirection direction);
    eDirection GetDirection() const { return m_direction; }
    const Vec2i& GetCurrentIndex() const { return m_currentIndex; }
    int getIndex() const { return m_index; }
    // Plays the named action of the action list, in the current facing, for ever.
    void runSpriteAnimation(const std::string& name);
    // The end of every action; completes only when every control component agrees.
    void onActionFinished();

    // --- Being hit ---
    // The hit blink over one action time (the count is not used: every blink is the same).
    void Blink(int count);
    void AddDamageEffect();

    using Node::setPosition;
    // Also orders the actor by its row and keeps the shadow under it.
    void setPosition(float x, float y) override;
    // Takes the shadow off the floor; the actor is leaving it.
    void Clear();

    engine::Sprite* getBodySprite() const { return m_bodySprite; }
    engine::Sprite* getStatusEffectSprite() const { return m_statusEffectSprite; }
    // The in-game scene puts the shadow on the floor layer, below every actor.
    engine::Sprite* GetShadowSprite() const { return m_shadowSprite.get(); }

    // --- The parts, each of which can be read and set back whole ---
    // A part's SetState raises no game-manager event; its other writes are those of the forwards.
    ActorParameters& Parameters() { return m_parameters; }
    const ActorParameters& Parameters() const { return m_parameters; }
    ActorStatusEffects& StatusEffects() { return m_statusEffects; }
    const ActorStatusEffects& StatusEffects() const { return m_statusEffects; }
    ActorInventory& Inventory() { return m_inventory; }
    const ActorInventory& Inventory() const { return m_inventory; }

    // --- Saved run (ActorSave.cpp) ---
    // The character, cell, facing and energy, each part by itself and what the behaviour
    // remembers, as one object.
    void WriteSave(SaveWriter& writer) const;
    // Into an actor just made of the saved character and standing on its saved cell: everything
    // else back, each part checking its own fields.
    void ReadSave(const SaveValue& saved, const std::string& where, const ActorInventory::ItemClaim& claim);

protected:
    ~Actor() override;

private:
    friend class GameManager; // hands out the index

    void connectParts();
    void initializeSprites();
    void createControlComponent();
    void onStatusEffectDataChanged();
    int meleeDamageTo(const Actor& target) const;
    // Ends the action after the delay, through the turn loop.
    void finishActionAfter(float seconds);
    // The action's step ended on a cell with an item: pick it up or step onto it.
    void arriveOnItem();
    // The sum of one strength over every component of every worn item.
    float equipmentStrength(float (ItemComponent::*strength)() const) const;
    // Ends an action whose item nobody took up, so the turn goes on.
    void finishUnhandledItemAction(const char* operation, const tUUID& item);
    void raiseInventoryChanged() const;
    bool hasControlComponent() const;

    ActorParameters m_parameters;
    ActorStatusEffects m_statusEffects;
    ActorInventory m_inventory;

    int m_index = -1; // no index until the game manager lists the actor
    int m_actionEnergy = 0;
    int m_energySpeed = 10;
    Vec2i m_currentIndex;
    bool m_actionFinished = true;
    eDirection m_direction = eDirection::front;
    engine::Sprite* m_bodySprite = nullptr;         // child of the actor
    engine::Sprite* m_statusEffectSprite = nullptr; // child of the body sprite
    engine::Ref<engine::Sprite> m_shadowSprite;
    ActionList m_actionList;
    std::vector<engine::Ref<ActorComponent>> m_components;
    float m_actionTime = 0.0f;

    bool m_pickUpItemEnabled = false;
    bool m_outputLogEnabled = false;

    bool m_destroyShown = false;
    std::set<std::string> m_reportedAnimations;
};
