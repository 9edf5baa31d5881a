#include "Game/Component/Item/ReadItemChangeComponent.h"

const std::string ReadItemChangeComponent::COMPONENT_NAME =
    RegisterItemComponent<ReadItemChangeComponent>("ReadItemChange");

ReadItemChangeComponent::ReadItemChangeComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_newItemID(readTextParameter(params, "NewItemID")),
      m_newItemAmount(readIntParameter(params, "NewItemAmount")) {}
