#pragma once

#include "Game/Component/Item/ItemComponent.h"

#include <string>

// "ReadItemBuff": a scroll that adds BuffValue to the first worn item of the type BuffTargetType.
class ReadItemBuffComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    ReadItemBuffComponent(const tUUID& item, const ValueMap& params);

    bool OnRead(int actorIndex) override;

    const std::string& getBuffTargetType() const { return m_buffTargetType; }
    int getBuffValue() const { return m_buffValue; }

private:
    std::string m_buffTargetType;
    int m_buffValue;
};
