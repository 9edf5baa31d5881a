#include "Game/Component/Item/DrinkPowerPlusComponent.h"

const std::string DrinkPowerPlusComponent::COMPONENT_NAME =
    RegisterItemComponent<DrinkPowerPlusComponent>("DrinkPowerPlus");

DrinkPowerPlusComponent::DrinkPowerPlusComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_powerPlusValue(readIntParameter(params, "PowerPlusValue")) {}
