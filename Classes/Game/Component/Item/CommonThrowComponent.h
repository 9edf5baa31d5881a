#pragma once

#include "Game/Component/Item/ItemComponent.h"
#include "Game/TDelegate.h"

// "CommonThrow": carries out "THROW" for a single item, which hits the actor it reaches with chance
// HitDexterity.
class CommonThrowComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    CommonThrowComponent(const tUUID& item, const ValueMap& params);

    bool GetThrowHitProbability(float& probability) const override;
    bool OnThrown(int actorIndex) override;

    float getHitDexterity() const { return m_hitDexterity; }

private:
    float m_hitDexterity;
    TSubscription m_flightFinished; // the thrower's action ends with the last flight
};
