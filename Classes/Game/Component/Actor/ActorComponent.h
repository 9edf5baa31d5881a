#pragma once

#include "Engine/Scene/Component.h"
#include "Game/Save/SaveFields.h"

class Actor;

// How the turn loop schedules an actor's decided action.
enum class eActorActionType : int {
    Exclusive = 0,  // runs alone, after the actions before it have finished
    Concurrent = 1, // runs together with every other concurrent action of the cycle
};

// The behaviour plugged into an actor: the player's control or an enemy's logic. The turn loop asks
// the actor, and the actor asks its ActionControl component, what to do and when it is done. Every
// action a component starts must end in Actor::onActionFinished, or the turn never ends.
class ActorComponent : public engine::Component {
public:
    enum class eComponentType : int {
        ActionControl = 0, // decides and carries out the actor's actions
        None = 2,
    };

    virtual eComponentType GetComponentType() const { return eComponentType::None; }
    // True when this cycle's action is decided now; false to answer later through the actor's
    // RequestActionResponseEvent (the player's control waits for a touch).
    virtual bool RequestAction() { return true; }
    // Starts the decided action; it must end in Actor::onActionFinished.
    virtual void ExecAction() {}
    virtual eActorActionType GetActionType() const { return eActorActionType::Concurrent; }
    // The action that just ended was a step onto another cell.
    virtual bool IsLastActionMove() const { return false; }
    // False holds the actor's action open (a question on screen); the component then finishes it
    // itself later.
    virtual bool IsActionFinished() { return true; }
    virtual void ClearAction() {}
    // What the behaviour remembers from one decision to the next, as one JSON object of a saved
    // run, and back (a missing or damaged field keeps what the component holds).
    virtual void WriteSave(SaveWriter& writer) const {
        writer.StartObject();
        writer.EndObject();
    }
    virtual void ReadSave(const SaveValue& /*saved*/, const std::string& /*where*/) {}

    // The actor this component is attached to; null while it is attached to nothing or to a node
    // that is not an actor. Read from the owner each time, so it never outlives the actor.
    Actor* getParentActor() const;
};
