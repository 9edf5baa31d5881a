#include "Game/Component/Item/ThrowHitPowerUpComponent.h"

const std::string ThrowHitPowerUpComponent::COMPONENT_NAME =
    RegisterItemComponent<ThrowHitPowerUpComponent>("ThrowHitPowerUp");

ThrowHitPowerUpComponent::ThrowHitPowerUpComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_powerUpTurn(readIntParameter(params, "PowerUpTurn")) {}
