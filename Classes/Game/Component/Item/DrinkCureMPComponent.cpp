#include "Game/Component/Item/DrinkCureMPComponent.h"

const std::string DrinkCureMPComponent::COMPONENT_NAME =
    RegisterItemComponent<DrinkCureMPComponent>("DrinkCureMP");

DrinkCureMPComponent::DrinkCureMPComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_cureMPValue(readFloatParameter(params, "CureMPValue")),
      m_addMaxMP(readFloatParameter(params, "AddMaxMP")) {}
