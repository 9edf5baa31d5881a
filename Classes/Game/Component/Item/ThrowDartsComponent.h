#pragma once

#include "Game/Component/Item/ItemComponent.h"
#include "Game/TDelegate.h"

// "ThrowDarts": carries out "THROW" for a stack of darts: one dart flies, hitting with chance HitDexterity.
class ThrowDartsComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    ThrowDartsComponent(const tUUID& item, const ValueMap& params);

    bool GetThrowHitProbability(float& probability) const override;
    bool OnThrown(int actorIndex) override;
    // A dart deals 10 to the actor it hits, credited to the player; no later component hears it.
    bool OnHit(int actorIndex) override;
    // The dart stops spinning where it lies.
    bool OnFell() override;

    float getHitDexterity() const { return m_hitDexterity; }

private:
    float m_hitDexterity;
    TSubscription m_flightFinished; // the thrower's action ends with the last flight
};
