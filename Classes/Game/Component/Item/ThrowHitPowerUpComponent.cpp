/*
 * Logs and adds the PowerUp status to the actor a thrown item hits, for the turns read at
 * construction; the false answer keeps the hit open to later components.
 */
#include "Game/Component/Item/ThrowHitPowerUpComponent.h"

#include "Game/Component/Item/ItemEffects.h"

const std::string ThrowHitPowerUpComponent::COMPONENT_NAME =
    RegisterItemComponent<ThrowHitPowerUpComponent>("ThrowHitPowerUp");

ThrowHitPowerUpComponent::ThrowHitPowerUpComponent(const tUUID& item, const ValueMap& params)
    : ItemComponent(item, params), m_powerUpTurn(readIntParameter(params, "PowerUpTurn")) {}

bool ThrowHitPowerUpComponent::OnHit(int actorIndex) {
    AddStatusEffectWithLog(actorIndex, eStatusEffect::PowerUp, m_powerUpTurn, "24");
    return false;
}
