/*
 * Logs and adds the SpeedDown status to the actor a thrown item hits, for the turns read at
 * construction, and lets later components hear the hit by answering false.
 */
#include "Game/Component/Item/ThrowHitSpeedDownComponent.h"

#include "Game/Component/Item/ItemEffects.h"

const std::string ThrowHitSpeedDownComponent::COMPONENT_NAME =
    RegisterItemComponent<ThrowHitSpeedDownComponent>("ThrowHitSpeedDown");

ThrowHitSpeedDownComponent::ThrowHitSpeedDownComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_speedDownTurn(readIntParameter(params, "SpeedDownTurn")) {}

bool ThrowHitSpeedDownComponent::OnHit(int actorIndex) {
    AddStatusEffectWithLog(actorIndex, eStatusEffect::SpeedDown, m_speedDownTurn, "26");
    return false;
}
