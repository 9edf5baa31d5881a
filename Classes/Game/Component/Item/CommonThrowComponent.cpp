/*
 * Starts a throw in steps that each need the one before: find the thrower, place the item as a
 * node, launch it. The hit chance is only supplied here, not rolled.
 */
#include "Game/Component/Item/CommonThrowComponent.h"

#include "Game/Component/Item/ItemEffects.h"
#include "Game/Object/Actor.h"
#include "Game/Object/Item.h"

const std::string CommonThrowComponent::COMPONENT_NAME =
    RegisterItemComponent<CommonThrowComponent>("CommonThrow");

CommonThrowComponent::CommonThrowComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_hitDexterity(readFloatParameter(params, "HitDexterity")) {}

bool CommonThrowComponent::GetThrowHitProbability(float& probability) const {
    probability = m_hitDexterity;
    return true;
}

bool CommonThrowComponent::OnThrown(int actorIndex) {
    Actor* thrower = FindItemUser(actorIndex, "OnThrown");
    Item* node = thrower ? PlaceForThrow(*thrower, itemUUID) : nullptr;
    // A missing thrower or node ends the throw before anything is logged or played.
    if (!node) {
        return false;
    }
    LogItemMessage("6", itemUUID);
    // Kept in a member because the subscription has to outlast this call.
    m_flightFinished = LaunchThrow(*node, *thrower);
    GetGameManager()->PlaySE(eSEType::ThrowItem);
    return true;
}
