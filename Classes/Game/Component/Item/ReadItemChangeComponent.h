#pragma once

#include "Game/Component/Item/ItemComponent.h"

#include <string>

// "ReadItemChange": a scroll that turns a random unworn item of the reader into NewItemAmount of NewItemID.
class ReadItemChangeComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    ReadItemChangeComponent(const tUUID& item, const ValueMap& params);

    bool OnRead(int actorIndex) override;

    const std::string& getNewItemID() const { return m_newItemID; }
    int getNewItemAmount() const { return m_newItemAmount; }

private:
    std::string m_newItemID;
    int m_newItemAmount;
};
