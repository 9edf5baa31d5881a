/*
 * Saves an actor's named values as one JSON object and reads them back. Loading works on a copy of
 * the present state and hands it over in one piece, so the parts of the record that are not saved,
 * such as Defense, stay as they are.
 */
#include "Game/Object/ActorParameters.h"

#include <limits>

namespace {

constexpr int kMost = std::numeric_limits<int>::max();
constexpr int kLeast = std::numeric_limits<int>::min();

} // namespace

void ActorParameters::WriteSave(SaveWriter& writer) const {
    const tCharacterParameter& record = m_state.record;
    writer.StartObject();
    save::WriteInt(writer, "MaxHP", record.MaxHP);
    save::WriteInt(writer, "HP", record.HP);
    save::WriteInt(writer, "MaxMP", record.MaxMP);
    save::WriteInt(writer, "MP", record.MP);
    save::WriteInt(writer, "MaxPower", record.MaxPower);
    save::WriteInt(writer, "Power", record.Power);
    save::WriteInt(writer, "EXP", record.EXP);
    save::WriteInt(writer, "Level", m_state.level);
    save::WriteInt(writer, "Attack", record.Attack);
    writer.EndObject();
}

void ActorParameters::ReadSave(const SaveValue& saved, const std::string& where) {
    tState state = m_state;
    tCharacterParameter& record = state.record;
    // A maximum is read before its current value because it is that value's upper bound: a saved
    // MaxHP of 20 with an HP of 35 gives 20.
    record.MaxHP = save::ReadInt(saved, "MaxHP", 0, kMost, record.MaxHP, where);
    record.HP = save::ReadInt(saved, "HP", 0, record.MaxHP, record.HP, where);
    record.MaxMP = save::ReadInt(saved, "MaxMP", 0, kMost, record.MaxMP, where);
    record.MP = save::ReadInt(saved, "MP", 0, record.MaxMP, record.MP, where);
    record.MaxPower = save::ReadInt(saved, "MaxPower", 0, kMost, record.MaxPower, where);
    record.Power = save::ReadInt(saved, "Power", 0, record.MaxPower, record.Power, where);
    record.EXP = save::ReadInt(saved, "EXP", 0, kMost, record.EXP, where);
    state.level = save::ReadInt(saved, "Level", 1, kMost, state.level, where);
    // Attack may be negative, as SetValue also stores it without a lower bound.
    record.Attack = save::ReadInt(saved, "Attack", kLeast, kMost, record.Attack, where);
    // SetState raises no change callback, so the owner does not hear of the loaded values from
    // here.
    SetState(state);
}
