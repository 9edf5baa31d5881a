/*
 * Reads and writes an actor's numbers by name and works out its combat strengths. GetValue and
 * SetValue look the name up in one shared table of read and write functions, which hold the rules
 * for cutting and clamping; UpdateValue and Damage are built on those two, so their writes reach
 * the change callback as well.
 */
#include "Game/Object/ActorParameters.h"

#include "Engine/Core/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace {

using tState = ActorParameters::tState;

// Stored parameters are integers: a written value is cut toward zero, and one beyond the integer
// range saturates rather than wrapping.
int truncateToInt(float value) {
    // The largest int becomes 2147483648 as a float, one more than an int can hold. The test must
    // therefore be >= and not >, or that value would reach the cast, whose result is then
    // undefined.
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
    // With a maximum of 10, 12.7 gives 10, 7.9 gives 7 and -3 gives 0.
    return truncateToInt(std::min(std::max(value, 0.0f), static_cast<float>(std::max(maximum, 0))));
}

// Lowering a maximum lowers the current value with it; raising it leaves the value as it was.
void setMaximum(int& maximum, int& current, float value) {
    maximum = truncateToInt(value);
    // Compared with the value before it is cut: a current 10 and a new maximum of 7.9 give 7 for
    // both, while a current 5 stays 5.
    if (!(static_cast<float>(current) < value)) {
        current = maximum;
    }
}

// Plain function pointers suffice because the table's lambdas capture nothing. A name added to the
// table works in GetValue, SetValue and UpdateValue at once, but WriteSave and ReadSave list their
// names separately.
struct tNamedParameter {
    int (*read)(const tState&);
    void (*write)(tState&, float);
};

// One table for every actor: the names and how each is read and written.
const std::unordered_map<std::string, tNamedParameter>& namedParameters() {
    static const std::unordered_map<std::string, tNamedParameter> table = {
        {"HP",
         {[](const tState& s) { return s.record.HP; },
          [](tState& s, float v) { s.record.HP = clampedToInt(v, s.record.MaxHP); }}},
        {"MaxHP",
         {[](const tState& s) { return s.record.MaxHP; },
          [](tState& s, float v) { setMaximum(s.record.MaxHP, s.record.HP, v); }}},
        {"MP",
         {[](const tState& s) { return s.record.MP; },
          [](tState& s, float v) { s.record.MP = clampedToInt(v, s.record.MaxMP); }}},
        {"MaxMP",
         {[](const tState& s) { return s.record.MaxMP; },
          [](tState& s, float v) { setMaximum(s.record.MaxMP, s.record.MP, v); }}},
        {"EXP",
         {[](const tState& s) { return s.record.EXP; },
          [](tState& s, float v) { s.record.EXP = truncateToInt(v); }}},
        {"Power",
         {[](const tState& s) { return s.record.Power; },
          [](tState& s, float v) { s.record.Power = clampedToInt(v, s.record.MaxPower); }}},
        {"MaxPower",
         {[](const tState& s) { return s.record.MaxPower; },
          [](tState& s, float v) { setMaximum(s.record.MaxPower, s.record.Power, v); }}},
        {"Level",
         {[](const tState& s) { return s.level; }, [](tState& s, float v) { s.level = truncateToInt(v); }}},
        {"Attack",
         {[](const tState& s) { return s.record.Attack; },
          [](tState& s, float v) { s.record.Attack = truncateToInt(v); }}},
    };
    return table;
}

} // namespace

float ActorParameters::GetValue(const std::string& name) const {
    const auto named = namedParameters().find(name);
    if (named == namedParameters().end()) {
        engine::logAssert("GetParameterValue", "unknown parameter \"%s\"", name.c_str());
        return 0.0f;
    }
    return static_cast<float>(named->second.read(m_state));
}

void ActorParameters::SetValue(const std::string& name, float value) {
    const auto named = namedParameters().find(name);
    if (named == namedParameters().end()) {
        engine::logAssert("setParameterValue", "unknown parameter \"%s\"", name.c_str());
        return;
    }
    // Stopped before the write, since a NaN would pass both range tests in truncateToInt and its
    // cast to int is undefined.
    if (std::isnan(value)) {
        engine::logAssert("setParameterValue", "\"%s\" of \"%s\" is not a number; kept as it was",
                          name.c_str(), m_state.record.ID.c_str());
        return;
    }
    const float before = static_cast<float>(named->second.read(m_state));
    named->second.write(m_state, value);
    // The callback gets the value asked for, not the one stored: 8 damage at 5 HP stores 0 but
    // reports 5 and -3. A listener that needs the stored value must read it back.
    if (m_changed) {
        m_changed(name, before, value);
    }
}

// The sum is not clamped here; SetValue does that for the names that have a maximum. An unknown
// name is logged by both calls and changes nothing.
void ActorParameters::UpdateValue(const std::string& name, eParamOperator op, float value) {
    const float old = GetValue(name);
    SetValue(name, op == eParamOperator::Add ? old + value : old - value);
}

// A negative amount raises HP instead, up to MaxHP.
void ActorParameters::Damage(int value) {
    UpdateValue("HP", eParamOperator::Subtract, static_cast<float>(value));
}

int ActorParameters::AttackStrength(bool isPlayer, float equipment) const {
    const tCharacterParameter& p = m_state.record;
    if (!isPlayer) {
        return p.Attack + 1;
    }
    // The product is formed before the integer division, which drops the remainder: equipment 5,
    // Power 8 and Attack 10 give (2 + 8 + 8) * 10 / 16 = 11.
    return (static_cast<int>(equipment / 2.0f) + p.Power + 8) * p.Attack / 16;
}

int ActorParameters::DefenseStrength(float equipment) const {
    return m_state.record.Defense + static_cast<int>(equipment / 2.0f);
}
