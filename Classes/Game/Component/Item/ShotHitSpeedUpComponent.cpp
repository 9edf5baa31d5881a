/*
 * Logs and adds the SpeedUp status to the actor a bullet hits, for the turns read at construction;
 * answering false passes the hit on to later components.
 */
#include "Game/Component/Item/ShotHitSpeedUpComponent.h"

#include "Game/Component/Item/ItemEffects.h"

const std::string ShotHitSpeedUpComponent::COMPONENT_NAME =
    RegisterItemComponent<ShotHitSpeedUpComponent>("ShotHitSpeedUp");

ShotHitSpeedUpComponent::ShotHitSpeedUpComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_speedUpTurn(readIntParameter(params, "SpeedUpTurn")) {}

bool ShotHitSpeedUpComponent::OnShotHit(int actorIndex) {
    AddStatusEffectWithLog(actorIndex, eStatusEffect::SpeedUp, m_speedUpTurn, "25");
    return false;
}
