/*
 * Logs and adds the SpeedUp status to the actor a thrown item hits, for the turns read at
 * construction; its false answer passes the hit on to later components.
 */
#include "Game/Component/Item/ThrowHitSpeedUpComponent.h"

#include "Game/Component/Item/ItemEffects.h"

const std::string ThrowHitSpeedUpComponent::COMPONENT_NAME =
    RegisterItemComponent<ThrowHitSpeedUpComponent>("ThrowHitSpeedUp");

ThrowHitSpeedUpComponent::ThrowHitSpeedUpComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_speedUpTurn(readIntParameter(params, "SpeedUpTurn")) {}

bool ThrowHitSpeedUpComponent::OnHit(int actorIndex) {
    AddStatusEffectWithLog(actorIndex, eStatusEffect::SpeedUp, m_speedUpTurn, "25");
    return false;
}
