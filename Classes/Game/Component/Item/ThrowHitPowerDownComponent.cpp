/*
 * Logs and adds the PowerDown status to the actor a thrown item hits, for the turns read at
 * construction, and answers false so that later components hear the hit.
 */
#include "Game/Component/Item/ThrowHitPowerDownComponent.h"

#include "Game/Component/Item/ItemEffects.h"

const std::string ThrowHitPowerDownComponent::COMPONENT_NAME =
    RegisterItemComponent<ThrowHitPowerDownComponent>("ThrowHitPowerDown");

ThrowHitPowerDownComponent::ThrowHitPowerDownComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_powerDownTurn(readIntParameter(params, "PowerDownTurn")) {}

bool ThrowHitPowerDownComponent::OnHit(int actorIndex) {
    AddStatusEffectWithLog(actorIndex, eStatusEffect::PowerDown, m_powerDownTurn, "35");
    return false;
}
