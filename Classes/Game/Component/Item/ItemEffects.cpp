/*
 * Carries out the effects that several item components share, finding actors and items by index or
 * ID through the game manager at each call. Using an item up runs from the log line through the
 * component effects to its removal from wearer, holder or floor, and registry. Throwing takes two
 * calls in order: PlaceForThrow yields the node on the floor, and LaunchThrow sends it off and
 * ties the thrower's action to the end of the flight.
 */
#include "Game/Component/Item/ItemEffects.h"

#include "Engine/Core/Log.h"
#include "Game/Object/Actor.h"
#include "Game/Object/Item.h"
#include "Game/Object/Map.h"

namespace {

constexpr int kPlayerIndex = 0;

} // namespace

Actor* FindItemUser(int actorIndex, const char* operation) {
    const GameManager* manager = GetGameManager();
    Actor* actor = manager ? manager->GetActor(actorIndex) : nullptr;
    if (!actor) {
        engine::logAssert(operation, "no actor %d to use the item", actorIndex);
    }
    return actor;
}

std::string ItemDisplayName(const tUUID& item) {
    const GameManager* manager = GetGameManager();
    tItemData kind;
    return manager && manager->FindItemDataByUUID(kind, item) ? kind.DisplayName : std::string();
}

void LogItemMessage(const char* formatId, const tUUID& item) {
    if (GameManager* manager = GetGameManager()) {
        manager->LogMessage(formatId, {{"<ItemName>", ItemDisplayName(item)}});
    }
}

bool CarryOutItemUse(const tUUID& item, int actorIndex, const char* formatId,
                     bool (ItemComponent::*effect)(int)) {
    GameManager* manager = GetGameManager();
    Actor* user = FindItemUser(actorIndex, "OnUse");
    // A user found also proves that the manager exists, as FindItemUser gives null without one;
    // the calls below rely on that.
    if (!user) {
        return false;
    }
    // The name and the effects are both looked up by the item's ID, so they must come before the
    // item leaves the registry.
    manager->LogMessage(formatId, {{"<Self>", user->GetActorName()}, {"<ItemName>", ItemDisplayName(item)}});
    DeliverToItem(item, effect, actorIndex);
    // An item worn while it is used up would go on counting as worn.
    user->UnequipItem(item, false);
    if (user->hasItem(item)) {
        user->RemoveItem(item);
    } else if (Map* map = manager->GetMapInstance()) {
        map->RemoveItem(item);
    }
    // The registry entry goes last, once nothing here needs to look the item up any more.
    manager->RemoveItem(item);
    user->Wait();
    manager->InventoryChangedEvent(actorIndex);
    return true;
}

int MissingAmount(const Actor& actor, const std::string& value, const std::string& maximum) {
    // Each side is cut to a whole number before subtracting: 7.9 of 10 gives 10 - 7 = 3, not 2.
    return static_cast<int>(actor.GetParameterValue(maximum)) -
           static_cast<int>(actor.GetParameterValue(value));
}

void RaiseParameterMaximum(Actor& actor, const std::string& value, const std::string& maximum, float amount,
                           const char* formatId) {
    // Both rise by the same amount, so the gap stays: 8 of 10 raised by 5 becomes 13 of 15.
    actor.UpdateParameterValue(maximum, Actor::eParamOperator::Add, amount);
    actor.UpdateParameterValue(value, Actor::eParamOperator::Add, amount);
    GetGameManager()->LogMessage(formatId,
                                 {{"<Self>", actor.GetActorName()}, {"<Value>", static_cast<int>(amount)}});
}

void LowerParameter(int actorIndex, const std::string& name, int amount, const char* formatId) {
    if (Actor* actor = FindItemUser(actorIndex, "OnDrink")) {
        actor->UpdateParameterValue(name, Actor::eParamOperator::Subtract, static_cast<float>(amount));
        GetGameManager()->LogMessage(formatId, {{"<Self>", actor->GetActorName()}, {"<Value>", amount}});
    }
}

void AddStatusEffectWithLog(int actorIndex, eStatusEffect kind, int turns, const char* formatId) {
    GameManager* manager = GetGameManager();
    Actor* target = FindItemUser(actorIndex, "AddStatusEffect");
    if (!target) {
        return;
    }
    manager->LogMessage(formatId, {{"<Target>", target->GetActorName()}});
    target->AddStatusEffect(kind, turns);
}

void HitForThePlayer(int targetIndex, int damage) {
    // Zero or negative damage does not reach Actor::Attack; the target only shows the blink and
    // the damage effect.
    if (damage > 0) {
        Actor::Attack(kPlayerIndex, targetIndex, damage);
        return;
    }
    if (Actor* target = FindItemUser(targetIndex, "OnHit")) {
        target->Blink(2);
        target->AddDamageEffect();
    }
}

Item* PlaceForThrow(Actor& thrower, const tUUID& item) {
    GameManager* manager = GetGameManager();
    Map* map = manager ? manager->GetMapInstance() : nullptr;
    // Checked before the inventory is touched, so without a map the thrower keeps the item.
    if (!map) {
        return nullptr;
    }
    if (thrower.hasItem(item)) {
        thrower.RemoveItem(item);
        map->AddItem(item, thrower.GetCurrentIndex());
    }
    tMapItemData lying;
    if (!map->GetItem(lying, item) || !lying.node) {
        // Nothing to fly: the item stays where it lies (at the thrower's feet, when it was held).
        engine::logAssert("OnThrown", "\"%s\" lies on no floor with a view; it is not thrown",
                          item().c_str());
        return nullptr;
    }
    return lying.node;
}

TSubscription LaunchThrow(Item& node, Actor& thrower) {
    const engine::Ref<Actor> keeper = &thrower;
    // Subscribed before Throw, so that even a flight ending at once is heard. The callback
    // captures its own Ref to the thrower instead of the reference parameter.
    TSubscription finished = node.FlightFinishedEvent.Subscribe([keeper]() { keeper->onActionFinished(); });
    node.Throw(thrower.GetDirection());
    return finished;
}
