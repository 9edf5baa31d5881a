#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "CommonThrow": carries out "THROW" for a single item, which hits the actor it reaches with chance
// HitDexterity. Its effect comes with the item commands.
class CommonThrowComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    CommonThrowComponent(const tUUID& item, const ValueMap& params);

    float getHitDexterity() const { return m_hitDexterity; }

private:
    float m_hitDexterity;
};
