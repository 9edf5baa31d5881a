#include "Game/Component/Item/ReadItemBuffComponent.h"

const std::string ReadItemBuffComponent::COMPONENT_NAME =
    RegisterItemComponent<ReadItemBuffComponent>("ReadItemBuff");

ReadItemBuffComponent::ReadItemBuffComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_buffTargetType(readTextParameter(params, "BuffTargetType")),
      m_buffValue(readIntParameter(params, "BuffValue")) {}
