#include "Game/Object/Actor.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/Sprite.h"
#include "Game/GameFunctions.h"
#include "Game/Object/GameManager.h"

bool Actor::IsPlayer() const {
    return IsPlayerIndex(m_index);
}

int Actor::CalculateAttackStrength() const {
    return m_parameters.AttackStrength(IsPlayer(), equipmentStrength(&ItemComponent::GetAttackStrength));
}

int Actor::CalculateDefenseStrength() const {
    return m_parameters.DefenseStrength(equipmentStrength(&ItemComponent::GetDefenseStrength));
}

void Actor::Attack(int attackerIndex, int targetIndex, int damage) {
    GameManager* manager = GetGameManager();
    Actor* attacker = manager ? manager->GetActor(attackerIndex) : nullptr;
    Actor* target = manager ? manager->GetActor(targetIndex) : nullptr;
    if (!attacker || !target) {
        engine::logAssert("Attack", "no actor %d or %d to trade a blow", attackerIndex, targetIndex);
        return;
    }
    // The body of an actor killed earlier in the turn lies there until the turn end; it cannot die
    // twice (a second experience grant and a second drop of loot).
    if (target->IsDead()) {
        return;
    }
    target->Blink(2);
    target->AddDamageEffect();
    target->Damage(damage);
    manager->LogMessage(
        "1",
        {{"<Self>", attacker->GetActorName()}, {"<Target>", target->GetActorName()}, {"<Damage>", damage}});
    if (target->IsDead()) {
        attacker->ActorKilledEvent(targetIndex);
    }
}

void Actor::onDamaged() {
    // Two blows in one step end two blinks; the death is shown (and its loot dropped) once.
    if (!IsDead() || m_destroyShown) {
        return;
    }
    m_destroyShown = true;
    m_bodySprite->setVisible(false);
    if (m_shadowSprite) {
        m_shadowSprite->setVisible(false);
    }
    m_actionEnergy = 0;
    if (GameManager* manager = GetGameManager()) {
        manager->ActorDestroyEvent(getCharacterId(), m_currentIndex);
    }
}
