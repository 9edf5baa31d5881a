/*
 * Hurts the drinker by a fixed amount in two stages: first the visible reaction, which needs only
 * a drinker, then the damage and its log line, which also need a positive value.
 */
#include "Game/Component/Item/DrinkDamageComponent.h"

#include "Game/Component/Item/ItemEffects.h"
#include "Game/Object/Actor.h"

const std::string DrinkDamageComponent::COMPONENT_NAME =
    RegisterItemComponent<DrinkDamageComponent>("DrinkDamage");

DrinkDamageComponent::DrinkDamageComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_damageValue(readIntParameter(params, "DamageValue")) {}

// The drinker flinches even from a harmless dose; only real damage is written to the log.
bool DrinkDamageComponent::OnDrink(int actorIndex) {
    Actor* drinker = FindItemUser(actorIndex, "OnDrink");
    if (!drinker) {
        return false;
    }
    drinker->Blink(2);
    drinker->AddDamageEffect();
    // A DamageValue of 0 or less ends the effect here, so Damage receives only positive numbers.
    if (m_damageValue > 0) {
        drinker->Damage(m_damageValue);
        GetGameManager()->LogMessage("30", {{"<Self>", drinker->GetActorName()}, {"<Value>", m_damageValue}});
    }
    return false;
}
