#include "Game/Component/Item/DrinkSpeedUpComponent.h"

const std::string DrinkSpeedUpComponent::COMPONENT_NAME =
    RegisterItemComponent<DrinkSpeedUpComponent>("DrinkSpeedUp");

DrinkSpeedUpComponent::DrinkSpeedUpComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_speedUpTurn(readIntParameter(params, "SpeedUpTurn")) {}
