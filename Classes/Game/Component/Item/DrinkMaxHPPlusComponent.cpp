#include "Game/Component/Item/DrinkMaxHPPlusComponent.h"

#include "Game/Component/Item/ItemEffects.h"
#include "Game/Object/Actor.h"

const std::string DrinkMaxHPPlusComponent::COMPONENT_NAME =
    RegisterItemComponent<DrinkMaxHPPlusComponent>("DrinkMaxHPPlus");

DrinkMaxHPPlusComponent::DrinkMaxHPPlusComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_addMaxHP(readFloatParameter(params, "AddMaxHP")) {}

bool DrinkMaxHPPlusComponent::OnDrink(int actorIndex) {
    if (Actor* drinker = FindItemUser(actorIndex, "OnDrink")) {
        RaiseParameterMaximum(*drinker, "MaxHP", "HP", m_addMaxHP);
        GetGameManager()->LogMessage(
            "11", {{"<Self>", drinker->GetActorName()}, {"<Value>", static_cast<int>(m_addMaxHP)}});
    }
    return false;
}
