#include "Game/Component/Item/DrinkSpeedDownComponent.h"

const std::string DrinkSpeedDownComponent::COMPONENT_NAME =
    RegisterItemComponent<DrinkSpeedDownComponent>("DrinkSpeedDown");

DrinkSpeedDownComponent::DrinkSpeedDownComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_speedDownTurn(readIntParameter(params, "SpeedDownTurn")) {}
