/*
 * Throws one dart at a time from a stack and handles its hit and its landing. OnThrown picks the
 * item that flies, places it on the floor and launches its node; OnHit and OnFell then answer for
 * a dart that strikes or comes down. The component holds the flight's subscription, through which
 * the thrower's action ends.
 */
#include "Game/Component/Item/ThrowDartsComponent.h"

#include "Game/Component/Item/ItemEffects.h"
#include "Game/Object/Actor.h"
#include "Game/Object/Item.h"
#include "Game/Object/ItemFlight.h"
#include "Game/Object/Map.h"

const std::string ThrowDartsComponent::COMPONENT_NAME =
    RegisterItemComponent<ThrowDartsComponent>("ThrowDarts");

ThrowDartsComponent::ThrowDartsComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_hitDexterity(readFloatParameter(params, "HitDexterity")) {}

namespace {

constexpr int kDartDamage = 10;

} // namespace

bool ThrowDartsComponent::GetThrowHitProbability(float& probability) const {
    probability = m_hitDexterity;
    return true;
}

// The last dart of a stack flies itself (a stack of 0 too: there is nothing to split off);
// otherwise one dart is split off onto the thrower's cell and the rest stays where it was.
bool ThrowDartsComponent::OnThrown(int actorIndex) {
    GameManager* manager = GetGameManager();
    Actor* thrower = FindItemUser(actorIndex, "OnThrown");
    Map* map = manager ? manager->GetMapInstance() : nullptr;
    if (!thrower || !map) {
        return false;
    }
    tUUID flying = itemUUID;
    // From a stack of 5, a new item of amount 1 flies and 4 stay under itemUUID.
    if (getItemAmount() > 1) {
        flying = manager->SplitItem(itemUUID, 1, 0);
        map->AddItem(flying, thrower->GetCurrentIndex());
    }
    // Nothing is logged, played or announced unless there is a node to fly.
    Item* node = PlaceForThrow(*thrower, flying);
    if (!node) {
        return false;
    }
    node->StartAnimation(ItemFlightAnimationName("Darts", thrower->GetDirection()));
    LogItemMessage("6", flying);
    // Kept in this component even when the flying dart is a split-off item with an ID of its own.
    m_flightFinished = LaunchThrow(*node, *thrower);
    manager->InventoryChangedEvent(actorIndex);
    manager->PlaySE(eSEType::ThrowDarts);
    return true;
}

bool ThrowDartsComponent::OnHit(int actorIndex) {
    Actor::Attack(0, actorIndex, kDartDamage);
    return true;
}

bool ThrowDartsComponent::OnFell() {
    const GameManager* manager = GetGameManager();
    const Map* map = manager ? manager->GetMapInstance() : nullptr;
    tMapItemData lying;
    // Without a node there is no icon to reset, and false leaves the event to later components.
    if (!map || !map->GetItem(lying, itemUUID) || !lying.node) {
        return false;
    }
    lying.node->ResetIcon();
    return true;
}
