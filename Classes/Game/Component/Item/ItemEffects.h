#pragma once

#include "Game/Component/Item/ItemComponent.h"
#include "Game/GameFunctions.h"
#include "Game/Object/GameManager.h"
#include "Game/Object/StatusEffect.h"
#include "Game/TDelegate.h"
#include "Game/tUUID.h"

#include <string>

class Actor;
class Item;

// What the drink, read, throw and shot components share: finding the actors and items they act on,
// and the effects several of them have.

// The actor of that index; null (with an assertion line naming `operation`) when there is none.
Actor* FindItemUser(int actorIndex, const char* operation);
// The DisplayName of the item's kind; empty when the item or its kind is unknown.
std::string ItemDisplayName(const tUUID& item);
// Logs the format with "<ItemName>" the item's name.
void LogItemMessage(const char* formatId, const tUUID& item);
// Gives the live item's components the event, in order, until one answers true; nothing when the
// item is gone.
template <typename Method, typename... Args>
void DeliverToItem(const tUUID& item, Method method, Args... args) {
    const GameManager* manager = GetGameManager();
    tItemObjectData data;
    if (manager && manager->GetItem(data, item)) {
        data.CallMethod(method, args...);
    }
}

// Drinking and reading: the log line (formatId, "<Self>" the user, "<ItemName>"), the effect event
// to every component, the item consumed from the user's inventory or the floor and the registry,
// the user's action ended by a wait, and the inventory's change announced. False (nothing done)
// when there is no such user.
bool CarryOutItemUse(const tUUID& item, int actorIndex, const char* formatId,
                     bool (ItemComponent::*effect)(int));

// How far a parameter is below its maximum ("HP" and "MaxHP"), in whole points.
int MissingAmount(const Actor& actor, const std::string& value, const std::string& maximum);
// The maximum raised by `amount` and then the value by as much, so that the value rises by the whole
// amount; logs the format with "<Self>" and "<Value>" the whole amount.
void RaiseParameterMaximum(Actor& actor, const std::string& value, const std::string& maximum, float amount,
                           const char* formatId);
// The parameter lowered by `amount` (to no less than 0); logs the format with "<Self>" and "<Value>"
// the amount.
void LowerParameter(int actorIndex, const std::string& name, int amount, const char* formatId);
// Logs the format with "<Target>" the actor's name, then adds the effect for that many turns.
void AddStatusEffectWithLog(int actorIndex, eStatusEffect kind, int turns, const char* formatId);
// A blow of `damage` credited to the player (actor 0), whose kill earns the player's experience; 0 or
// less only shows the hit.
void HitForThePlayer(int targetIndex, int damage);

// Throwing: a held item goes down on the thrower's cell first; then the node of the item lying on
// the floor, or null (with an assertion line) when it lies nowhere or the floor has no view.
Item* PlaceForThrow(Actor& thrower, const tUUID& item);
// Starts the node's flight in the thrower's facing; the thrower's action ends with the flight, for
// as long as the throwing component keeps the subscription.
[[nodiscard]] TSubscription LaunchThrow(Item& node, Actor& thrower);
