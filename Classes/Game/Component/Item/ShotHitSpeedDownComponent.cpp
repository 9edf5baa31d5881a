#include "Game/Component/Item/ShotHitSpeedDownComponent.h"

const std::string ShotHitSpeedDownComponent::COMPONENT_NAME =
    RegisterItemComponent<ShotHitSpeedDownComponent>("ShotHitSpeedDown");

ShotHitSpeedDownComponent::ShotHitSpeedDownComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_speedDownTurn(readIntParameter(params, "SpeedDownTurn")) {}
