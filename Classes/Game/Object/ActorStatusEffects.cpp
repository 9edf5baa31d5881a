/*
 * Keeps the list of active status effects and tells the owner through one callback when it
 * changes. Add preserves the rule of one entry per kind, on which IsActive and Level rely, since
 * both use the first match.
 */
#include "Game/Object/ActorStatusEffects.h"

#include <algorithm>

void ActorStatusEffects::SetState(std::vector<tStatusEffectType> effects) {
    m_effects = std::move(effects);
    raiseChanged();
}

void ActorStatusEffects::Add(eStatusEffect kind, int turns) {
    auto active = std::find_if(m_effects.begin(), m_effects.end(),
                               [kind](const tStatusEffectType& effect) { return effect.type == kind; });
    if (active != m_effects.end()) {
        ++active->level;
        // The turns are replaced, not added up: a kind with 2 turns left that is applied again for
        // 4 has 4 turns and one level more. Its identifier and place in the list stay.
        active->turns = turns;
    } else {
        m_effects.push_back(tStatusEffectType{tUUID::create(), kind, turns, 1});
    }
    raiseChanged();
}

void ActorStatusEffects::Remove(const tUUID& id) {
    auto found = std::find_if(m_effects.begin(), m_effects.end(),
                              [&id](const tStatusEffectType& effect) { return effect.uuid == id; });
    if (found == m_effects.end()) {
        return;
    }
    m_effects.erase(found);
    raiseChanged();
}

void ActorStatusEffects::CountDown() {
    for (tStatusEffectType& effect : m_effects) {
        --effect.turns;
    }
    // Survivors keep their order: turns of 1 and 3 become 0 and 2, and the first effect goes. When
    // none ends the callback stays silent, although the turns have changed.
    const auto expired = std::remove_if(m_effects.begin(), m_effects.end(),
                                        [](const tStatusEffectType& effect) { return effect.turns < 1; });
    if (expired == m_effects.end()) {
        return;
    }
    m_effects.erase(expired, m_effects.end());
    raiseChanged();
}

bool ActorStatusEffects::IsActive(eStatusEffect kind) const {
    return find(kind) != nullptr;
}

int ActorStatusEffects::Level(eStatusEffect kind) const {
    const tStatusEffectType* active = find(kind);
    return active ? active->level : 0;
}

// The pointer leads into m_effects and holds only until the list next changes.
const ActorStatusEffects::tStatusEffectType* ActorStatusEffects::find(eStatusEffect kind) const {
    const auto found = std::find_if(m_effects.begin(), m_effects.end(),
                                    [kind](const tStatusEffectType& effect) { return effect.type == kind; });
    return found == m_effects.end() ? nullptr : &*found;
}

void ActorStatusEffects::raiseChanged() const {
    if (m_changed) {
        m_changed();
    }
}
