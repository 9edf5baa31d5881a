#include "Game/Component/Item/DrinkMPDamageComponent.h"

#include "Game/Component/Item/ItemEffects.h"
#include "Game/Object/Actor.h"

const std::string DrinkMPDamageComponent::COMPONENT_NAME =
    RegisterItemComponent<DrinkMPDamageComponent>("DrinkMPDamage");

DrinkMPDamageComponent::DrinkMPDamageComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_mPDamageValue(readIntParameter(params, "MPDamageValue")) {}

bool DrinkMPDamageComponent::OnDrink(int actorIndex) {
    if (Actor* drinker = FindItemUser(actorIndex, "OnDrink")) {
        drinker->UpdateParameterValue("MP", Actor::eParamOperator::Subtract,
                                      static_cast<float>(m_mPDamageValue));
        GetGameManager()->LogMessage("34",
                                     {{"<Self>", drinker->GetActorName()}, {"<Value>", m_mPDamageValue}});
    }
    return false;
}
