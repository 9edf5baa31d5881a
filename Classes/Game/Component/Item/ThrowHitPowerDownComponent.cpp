#include "Game/Component/Item/ThrowHitPowerDownComponent.h"

const std::string ThrowHitPowerDownComponent::COMPONENT_NAME =
    RegisterItemComponent<ThrowHitPowerDownComponent>("ThrowHitPowerDown");

ThrowHitPowerDownComponent::ThrowHitPowerDownComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_powerDownTurn(readIntParameter(params, "PowerDownTurn")) {}
