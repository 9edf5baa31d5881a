#include "Game/Object/Actor.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/Sprite.h"
#include "Game/GameFunctions.h"
#include "Game/Object/GameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Stored parameters are integers: a written value is cut toward zero, and one beyond the integer
// range saturates rather than wrapping.
int truncateToInt(float value) {
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<float>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

// A clamped value; the bounds come from the data and a maximum below 0 keeps the value at 0.
int clampedToInt(float value, int maximum) {
    return truncateToInt(std::min(std::max(value, 0.0f), static_cast<float>(std::max(maximum, 0))));
}

// Lowering a maximum lowers the current value with it; raising it leaves the value as it was.
void setMaximum(int& maximum, int& current, float value) {
    maximum = truncateToInt(value);
    if (!(static_cast<float>(current) < value)) {
        current = maximum;
    }
}

} // namespace

void Actor::initializeParameterFuncList() {
    auto add = [this](const char* name, int& field, std::function<void(float)> writer) {
        m_parameterReaders[name] = [&field]() { return static_cast<float>(field); };
        m_parameterWriters[name] = std::move(writer);
    };
    tCharacterParameter& p = m_parameter;
    add("HP", p.HP, [&p](float v) { p.HP = clampedToInt(v, p.MaxHP); });
    add("MaxHP", p.MaxHP, [&p](float v) { setMaximum(p.MaxHP, p.HP, v); });
    add("MP", p.MP, [&p](float v) { p.MP = clampedToInt(v, p.MaxMP); });
    add("MaxMP", p.MaxMP, [&p](float v) { setMaximum(p.MaxMP, p.MP, v); });
    add("EXP", p.EXP, [&p](float v) { p.EXP = truncateToInt(v); });
    add("Power", p.Power, [&p](float v) { p.Power = clampedToInt(v, p.MaxPower); });
    add("MaxPower", p.MaxPower, [&p](float v) { setMaximum(p.MaxPower, p.Power, v); });
    add("Level", m_level, [this](float v) { m_level = truncateToInt(v); });
    add("Attack", p.Attack, [&p](float v) { p.Attack = truncateToInt(v); });
}

float Actor::GetParameterValue(const std::string& name) const {
    const auto reader = m_parameterReaders.find(name);
    if (reader == m_parameterReaders.end()) {
        engine::logAssert("GetParameterValue", "unknown parameter \"%s\"", name.c_str());
        return 0.0f;
    }
    return reader->second();
}

void Actor::setParameterValue(const std::string& name, float value) {
    const auto writer = m_parameterWriters.find(name);
    if (writer == m_parameterWriters.end()) {
        engine::logAssert("setParameterValue", "unknown parameter \"%s\"", name.c_str());
        return;
    }
    if (std::isnan(value)) {
        engine::logAssert("setParameterValue", "\"%s\" of \"%s\" is not a number; kept as it was",
                          name.c_str(), m_parameter.ID.c_str());
        return;
    }
    const float before = GetParameterValue(name);
    writer->second(value);
    if (GameManager* manager = GetGameManager()) {
        manager->ActorParameterChangedEvent(m_index, name, before, value);
    }
}

void Actor::UpdateParameterValue(const std::string& name, eParamOperator op, float value) {
    const float old = GetParameterValue(name);
    setParameterValue(name, op == eParamOperator::Add ? old + value : old - value);
}

void Actor::Damage(int value) {
    UpdateParameterValue("HP", eParamOperator::Subtract, static_cast<float>(value));
}

bool Actor::IsDead() const {
    return m_parameter.HP <= 0;
}

bool Actor::IsPlayer() const {
    return IsPlayerIndex(m_index);
}

std::string Actor::GetActorName() const {
    return m_parameter.DisplayName;
}

// Half of what the worn items give counts, cut toward zero.
int Actor::CalculateAttackStrength() const {
    if (!IsPlayer()) {
        return m_parameter.Attack + 1;
    }
    const int equipment = static_cast<int>(equipmentStrength(&ItemComponent::GetAttackStrength) / 2.0f);
    return (equipment + m_parameter.Power + 8) * m_parameter.Attack / 16;
}

int Actor::CalculateDefenseStrength() const {
    return m_parameter.Defense +
           static_cast<int>(equipmentStrength(&ItemComponent::GetDefenseStrength) / 2.0f);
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
        manager->ActorDestroyEvent(m_parameter.ID, m_currentIndex);
    }
}
