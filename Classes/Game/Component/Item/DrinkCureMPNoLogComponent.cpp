#include "Game/Component/Item/DrinkCureMPNoLogComponent.h"

const std::string DrinkCureMPNoLogComponent::COMPONENT_NAME =
    RegisterItemComponent<DrinkCureMPNoLogComponent>("DrinkCureMPNoLog");

DrinkCureMPNoLogComponent::DrinkCureMPNoLogComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_cureMPValue(readFloatParameter(params, "CureMPValue")) {}
