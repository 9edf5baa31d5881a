#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "ThrowDarts": carries out "THROW" for a stack of darts: one dart flies, hitting with chance HitDexterity.
// Its effect comes with the item commands.
class ThrowDartsComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    ThrowDartsComponent(const tUUID& item, const ValueMap& params);

    float getHitDexterity() const { return m_hitDexterity; }

private:
    float m_hitDexterity;
};
