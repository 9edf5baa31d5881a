#include "Game/Component/Item/DrinkCureHPComponent.h"

const std::string DrinkCureHPComponent::COMPONENT_NAME =
    RegisterItemComponent<DrinkCureHPComponent>("DrinkCureHP");

DrinkCureHPComponent::DrinkCureHPComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_cureHPValue(readFloatParameter(params, "CureHPValue")),
      m_addMaxHP(readFloatParameter(params, "AddMaxHP")) {}
