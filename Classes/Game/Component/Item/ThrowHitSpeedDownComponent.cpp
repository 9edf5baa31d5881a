#include "Game/Component/Item/ThrowHitSpeedDownComponent.h"

const std::string ThrowHitSpeedDownComponent::COMPONENT_NAME =
    RegisterItemComponent<ThrowHitSpeedDownComponent>("ThrowHitSpeedDown");

ThrowHitSpeedDownComponent::ThrowHitSpeedDownComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_speedDownTurn(readIntParameter(params, "SpeedDownTurn")) {}
