#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "DrinkMaxHPPlus": a drink that raises maximum HP (and HP) by AddMaxHP.
class DrinkMaxHPPlusComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    DrinkMaxHPPlusComponent(const tUUID& item, const ValueMap& params);

    bool OnDrink(int actorIndex) override;

    float getAddMaxHP() const { return m_addMaxHP; }

private:
    float m_addMaxHP;
};
