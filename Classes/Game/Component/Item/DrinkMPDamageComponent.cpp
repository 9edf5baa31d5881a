#include "Game/Component/Item/DrinkMPDamageComponent.h"

const std::string DrinkMPDamageComponent::COMPONENT_NAME =
    RegisterItemComponent<DrinkMPDamageComponent>("DrinkMPDamage");

DrinkMPDamageComponent::DrinkMPDamageComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_mPDamageValue(readIntParameter(params, "MPDamageValue")) {}
