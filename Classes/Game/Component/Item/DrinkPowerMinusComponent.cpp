/*
 * Takes Power through the same helper as DrinkMPDamage, with another parameter, amount and
 * message.
 */
#include "Game/Component/Item/DrinkPowerMinusComponent.h"

#include "Game/Component/Item/ItemEffects.h"

const std::string DrinkPowerMinusComponent::COMPONENT_NAME =
    RegisterItemComponent<DrinkPowerMinusComponent>("DrinkPowerMinus");

DrinkPowerMinusComponent::DrinkPowerMinusComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_powerMinusValue(readIntParameter(params, "PowerMinusValue")) {}

bool DrinkPowerMinusComponent::OnDrink(int actorIndex) {
    // A PowerMinusValue of 5 is passed as 5, not −5: the helper does the lowering.
    LowerParameter(actorIndex, "Power", m_powerMinusValue, "36");
    return false;
}
