#pragma once

#include "Game/Object/StatusEffect.h"
#include "Game/Save/SaveFields.h"
#include "Game/tUUID.h"

#include <functional>
#include <vector>

// An actor's active status effects, at most one entry per kind, in the order they began. It needs
// no scene; whoever owns it hears of every change (to redraw the icons) through the callback.
class ActorStatusEffects {
public:
    // The change callback speaks for one owner: a copy would report its writes as the owner's. A
    // save copies the state instead.
    ActorStatusEffects() = default;
    ActorStatusEffects(const ActorStatusEffects&) = delete;
    ActorStatusEffects& operator=(const ActorStatusEffects&) = delete;

    // One active kind of status effect.
    struct tStatusEffectType {
        tUUID uuid;
        eStatusEffect type = eStatusEffect::SpeedUp;
        int turns = 0; // turns left
        int level = 1; // how often this kind was applied while active
    };

    void SetChangedCallback(std::function<void()> callback) { m_changed = std::move(callback); }

    const std::vector<tStatusEffectType>& GetState() const { return m_effects; }
    // Taken as it is; the owner hears of it, as of any change.
    void SetState(std::vector<tStatusEffectType> effects);

    // Applying a kind that is active raises its level and restarts its turns.
    void Add(eStatusEffect kind, int turns);
    void Remove(const tUUID& id);
    // One turn passes: effects count down and those with no turn left end.
    void CountDown();
    bool IsActive(eStatusEffect kind) const;
    int Level(eStatusEffect kind) const; // 0 when the kind is not active

    // --- Saved run (ActorStatusEffectsSave.cpp) ---
    void WriteSave(SaveWriter& writer) const;
    // The saved effects, in their order. One of no known kind, a second of a kind, or one with no
    // turn left is left out; a level below 1 reads as 1; a line each.
    void ReadSave(const SaveValue& saved, const std::string& where);

private:
    const tStatusEffectType* find(eStatusEffect kind) const;
    void raiseChanged() const;

    std::vector<tStatusEffectType> m_effects;
    std::function<void()> m_changed;
};
