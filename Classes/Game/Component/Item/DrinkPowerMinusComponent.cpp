#include "Game/Component/Item/DrinkPowerMinusComponent.h"

const std::string DrinkPowerMinusComponent::COMPONENT_NAME =
    RegisterItemComponent<DrinkPowerMinusComponent>("DrinkPowerMinus");

DrinkPowerMinusComponent::DrinkPowerMinusComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_powerMinusValue(readIntParameter(params, "PowerMinusValue")) {}
