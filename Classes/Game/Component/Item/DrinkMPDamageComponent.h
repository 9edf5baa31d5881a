#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "DrinkMPDamage": a drink that takes MPDamageValue MP. Its effect comes with the item commands.
class DrinkMPDamageComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    DrinkMPDamageComponent(const tUUID& item, const ValueMap& params);

    int getMPDamageValue() const { return m_mPDamageValue; }

private:
    int m_mPDamageValue;
};
