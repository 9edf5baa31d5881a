/*
 * Declares the drink effect that costs MP, with its loss fixed at construction.
 */
#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "DrinkMPDamage": a drink that takes MPDamageValue MP.
class DrinkMPDamageComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    DrinkMPDamageComponent(const tUUID& item, const ValueMap& params);

    bool OnDrink(int actorIndex) override;

    int getMPDamageValue() const { return m_mPDamageValue; }

private:
    // Read from "MPDamageValue"; no method changes it later.
    int m_mPDamageValue;
};
