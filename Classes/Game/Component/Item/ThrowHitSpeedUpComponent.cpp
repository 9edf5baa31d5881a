#include "Game/Component/Item/ThrowHitSpeedUpComponent.h"

const std::string ThrowHitSpeedUpComponent::COMPONENT_NAME =
    RegisterItemComponent<ThrowHitSpeedUpComponent>("ThrowHitSpeedUp");

ThrowHitSpeedUpComponent::ThrowHitSpeedUpComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_speedUpTurn(readIntParameter(params, "SpeedUpTurn")) {}
