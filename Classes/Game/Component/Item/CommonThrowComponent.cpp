#include "Game/Component/Item/CommonThrowComponent.h"

const std::string CommonThrowComponent::COMPONENT_NAME =
    RegisterItemComponent<CommonThrowComponent>("CommonThrow");

CommonThrowComponent::CommonThrowComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_hitDexterity(readFloatParameter(params, "HitDexterity")) {}
