#include "Game/Component/Item/DrinkPowerMinusComponent.h"

#include "Game/Component/Item/ItemEffects.h"
#include "Game/Object/Actor.h"

const std::string DrinkPowerMinusComponent::COMPONENT_NAME =
    RegisterItemComponent<DrinkPowerMinusComponent>("DrinkPowerMinus");

DrinkPowerMinusComponent::DrinkPowerMinusComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_powerMinusValue(readIntParameter(params, "PowerMinusValue")) {}

bool DrinkPowerMinusComponent::OnDrink(int actorIndex) {
    if (Actor* drinker = FindItemUser(actorIndex, "OnDrink")) {
        drinker->UpdateParameterValue("Power", Actor::eParamOperator::Subtract,
                                      static_cast<float>(m_powerMinusValue));
        GetGameManager()->LogMessage("36",
                                     {{"<Self>", drinker->GetActorName()}, {"<Value>", m_powerMinusValue}});
    }
    return false;
}
