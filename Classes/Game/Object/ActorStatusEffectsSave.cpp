/*
 * Saves the active status effects as a JSON array and rebuilds the list from it, checking an entry
 * before it is taken over. The accepted effects are gathered apart and handed to SetState at the
 * end, so the owner hears of one change for the whole load.
 */
#include "Game/Object/ActorStatusEffects.h"

#include "Engine/Core/Log.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {

constexpr int kMost = std::numeric_limits<int>::max();
constexpr int kLastKind = static_cast<int>(eStatusEffect::Confusion);

} // namespace

void ActorStatusEffects::WriteSave(SaveWriter& writer) const {
    writer.StartArray();
    for (const tStatusEffectType& effect : m_effects) {
        writer.StartObject();
        save::WriteText(writer, "uuid", effect.uuid());
        save::WriteInt(writer, "kind", static_cast<int>(effect.type));
        save::WriteInt(writer, "turns", effect.turns);
        save::WriteInt(writer, "level", effect.level);
        writer.EndObject();
    }
    writer.EndArray();
}

void ActorStatusEffects::ReadSave(const SaveValue& saved, const std::string& where) {
    std::vector<tStatusEffectType> effects;
    // A value that is not an array runs no round, so the actor ends up with no effects.
    for (rapidjson::SizeType i = 0; saved.IsArray() && i < saved.Size(); ++i) {
        const SaveValue& entry = saved[i];
        const std::string field = where + "[" + std::to_string(i) + "]";
        const SaveValue* kind = save::Member(entry, "kind");
        const SaveValue* turns = save::Member(entry, "turns");
        // IsInt has to come before GetInt, which requires an integer, and the range is checked
        // before the cast to eStatusEffect.
        if (!kind || !kind->IsInt() || kind->GetInt() < 0 || kind->GetInt() > kLastKind) {
            engine::log("RunSave: %s is of no known status effect; left out", field.c_str());
            continue;
        }
        const auto type = static_cast<eStatusEffect>(kind->GetInt());
        if (!turns || !turns->IsInt() || turns->GetInt() < 1) {
            engine::log("RunSave: %s has no turn left; left out", field.c_str());
            continue;
        }
        // Compares with accepted entries alone: after a Sleep dropped for having 0 turns, a later
        // Sleep with 3 is still taken.
        if (std::any_of(effects.begin(), effects.end(),
                        [type](const tStatusEffectType& e) { return e.type == type; })) {
            engine::log("RunSave: %s is a second effect of its kind; left out", field.c_str());
            continue;
        }
        tUUID uuid(save::ReadText(entry, "uuid", field));
        // Remove finds an effect by its identifier, so one that comes without gets a new one.
        if (uuid == tUUID()) {
            uuid = tUUID::create();
        }
        effects.push_back({uuid, type, turns->GetInt(), save::ReadInt(entry, "level", 1, kMost, 1, field)});
    }
    SetState(std::move(effects));
}
