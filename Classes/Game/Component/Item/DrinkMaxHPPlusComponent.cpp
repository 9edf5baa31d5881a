#include "Game/Component/Item/DrinkMaxHPPlusComponent.h"

const std::string DrinkMaxHPPlusComponent::COMPONENT_NAME =
    RegisterItemComponent<DrinkMaxHPPlusComponent>("DrinkMaxHPPlus");

DrinkMaxHPPlusComponent::DrinkMaxHPPlusComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_addMaxHP(readFloatParameter(params, "AddMaxHP")) {}
