#include "Game/Component/Item/ShotHitSpeedUpComponent.h"

const std::string ShotHitSpeedUpComponent::COMPONENT_NAME =
    RegisterItemComponent<ShotHitSpeedUpComponent>("ShotHitSpeedUp");

ShotHitSpeedUpComponent::ShotHitSpeedUpComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_speedUpTurn(readIntParameter(params, "SpeedUpTurn")) {}
