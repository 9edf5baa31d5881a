#include "Game/Component/Item/ThrowDartsComponent.h"

const std::string ThrowDartsComponent::COMPONENT_NAME =
    RegisterItemComponent<ThrowDartsComponent>("ThrowDarts");

ThrowDartsComponent::ThrowDartsComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_hitDexterity(readFloatParameter(params, "HitDexterity")) {}
