#pragma once

#include "Game/DataList/DataListType.h"
#include "Game/Save/SaveFields.h"

#include <functional>
#include <string>

// An actor's numbers: its character record and its level, read and written by name, and what they
// alone decide (damage, death, the plain combat strengths). It needs no scene and no game manager;
// whoever owns it hears about every write through the change callback.
class ActorParameters {
public:
    // The change callback speaks for one owner: a copy would report its writes as the owner's. A
    // save copies the state instead.
    ActorParameters() = default;
    ActorParameters(const ActorParameters&) = delete;
    ActorParameters& operator=(const ActorParameters&) = delete;

    enum class eParamOperator : int { Add = 0, Subtract = 1 };

    // Everything a saved actor needs to get its numbers back.
    struct tState {
        tCharacterParameter record;
        int level = 1;
    };

    // After every accepted write by name: the name, the value before and the value asked for.
    using ChangedCallback = std::function<void(const std::string& name, float before, float requested)>;

    void SetChangedCallback(ChangedCallback callback) { m_changed = std::move(callback); }

    const tState& GetState() const { return m_state; }
    // Taken as it is: no callback, no clamping.
    void SetState(const tState& state) { m_state = state; }
    const tCharacterParameter& Record() const { return m_state.record; }
    tCharacterParameter& Record() { return m_state.record; }

    // --- Named values: "HP", "MaxHP", "MP", "MaxMP", "EXP", "Power", "MaxPower", "Level", "Attack"
    // An unknown name reads as 0, with an assertion line.
    float GetValue(const std::string& name) const;
    // Stored as integers; HP, MP and Power stay between 0 and their maximum. An unknown name or a
    // value that is not a number changes nothing.
    void SetValue(const std::string& name, float value);
    void UpdateValue(const std::string& name, eParamOperator op, float value);

    void Damage(int value);
    bool IsDead() const { return m_state.record.HP <= 0; }

    // `equipment` is the summed attack (or defence) of the worn items; half of it counts, cut
    // toward zero. An enemy's attack ignores equipment.
    int AttackStrength(bool isPlayer, float equipment) const;
    int DefenseStrength(float equipment) const;

    // --- Saved run (ActorParametersSave.cpp) ---
    // The named values as one object; the rest of the record is the character table's.
    void WriteSave(SaveWriter& writer) const;
    // Each value back, as SetState takes it: a maximum below 0 reads as 0 and a current value
    // beyond its maximum as the maximum, a line each; a missing one keeps what the record holds.
    void ReadSave(const SaveValue& saved, const std::string& where);

private:
    tState m_state;
    ChangedCallback m_changed;
};
