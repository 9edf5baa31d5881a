/*
 * Logs and adds the SpeedDown status to the actor a bullet hits, for the turns read at
 * construction, and leaves the hit open to the item's later components.
 */
#include "Game/Component/Item/ShotHitSpeedDownComponent.h"

#include "Game/Component/Item/ItemEffects.h"

const std::string ShotHitSpeedDownComponent::COMPONENT_NAME =
    RegisterItemComponent<ShotHitSpeedDownComponent>("ShotHitSpeedDown");

ShotHitSpeedDownComponent::ShotHitSpeedDownComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_speedDownTurn(readIntParameter(params, "SpeedDownTurn")) {}

bool ShotHitSpeedDownComponent::OnShotHit(int actorIndex) {
    AddStatusEffectWithLog(actorIndex, eStatusEffect::SpeedDown, m_speedDownTurn, "26");
    return false;
}
