/*
 * Raises maximum HP whatever the drinker's current HP, where DrinkCureHP does so only at full
 * health.
 */
#include "Game/Component/Item/DrinkMaxHPPlusComponent.h"

#include "Game/Component/Item/ItemEffects.h"
#include "Game/Object/Actor.h"

const std::string DrinkMaxHPPlusComponent::COMPONENT_NAME =
    RegisterItemComponent<DrinkMaxHPPlusComponent>("DrinkMaxHPPlus");

DrinkMaxHPPlusComponent::DrinkMaxHPPlusComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_addMaxHP(readFloatParameter(params, "AddMaxHP")) {}

bool DrinkMaxHPPlusComponent::OnDrink(int actorIndex) {
    if (Actor* drinker = FindItemUser(actorIndex, "OnDrink")) {
        // The same helper and message as in DrinkCureHP, so both report the rise alike.
        RaiseParameterMaximum(*drinker, "HP", "MaxHP", m_addMaxHP, "11");
    }
    return false;
}
