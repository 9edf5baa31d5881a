/*
 * Turns one actor into a JSON object of a saved run and puts such an object back into a newly made
 * actor. Read takes the parts in a fixed order, and the inventory must come before the equipment,
 * since an item can only be worn once it is held. Read reports no failure: a bad value is clamped,
 * replaced by a default or left out, and the rest is still read. The character and the cell are
 * not read here, because the caller needs them to make and place the actor.
 */
#include "Game/Save/ActorSave.h"

#include "Engine/Core/Log.h"
#include "Game/Object/Actor.h"

#include <array>
#include <limits>
#include <vector>

namespace {

constexpr int kMost = std::numeric_limits<int>::max();
constexpr int kLeast = std::numeric_limits<int>::min();
// No rule reads a level beyond 8 (the strongest power effect).
constexpr int kMostLevels = 99;

// Maxima first: a current value is clamped to its maximum.
const std::array<const char*, 9> kParameters = {"MaxHP", "HP",  "MaxMP", "MP",    "MaxPower",
                                                "Power", "EXP", "Level", "Attack"};

// Answers 1 for the values that have a ceiling of their own. For these, Read puts "Max" before the
// name to find the ceiling, so "HP" is held to "MaxHP".
int maximumOf(const std::string& name) {
    return name == "HP" || name == "MP" || name == "Power" ? 1 : 0;
}

} // namespace

namespace ActorSave {

void Write(SaveWriter& writer, const Actor& actor) {
    writer.StartObject();
    save::WriteText(writer, "character", actor.getCharacterId());
    save::WriteCell(writer, "cell", actor.GetCurrentIndex());
    save::WriteInt(writer, "facing", static_cast<int>(actor.GetDirection()));
    save::WriteInt(writer, "energy", actor.getActionEnergy());
    writer.Key("parameters");
    writer.StartObject();
    for (const char* name : kParameters) {
        // Parameters are floats in the actor but whole numbers in the save: the cast drops a
        // fraction, so 12.7 is written as 12.
        save::WriteInt(writer, name, static_cast<int>(actor.GetParameterValue(name)));
    }
    writer.EndObject();
    writer.Key("statusEffects");
    writer.StartArray();
    for (const Actor::tStatusEffectType& effect : actor.getStatusEffects()) {
        writer.StartObject();
        save::WriteText(writer, "uuid", effect.uuid());
        save::WriteInt(writer, "kind", static_cast<int>(effect.type));
        save::WriteInt(writer, "turns", effect.turns);
        save::WriteInt(writer, "level", effect.level);
        writer.EndObject();
    }
    writer.EndArray();
    std::vector<tUUID> slots;
    actor.GetAllItemIds(slots);
    writer.Key("inventory");
    writer.StartArray();
    // Every slot gets an entry here, an empty one too, while the equipment list below names only
    // slots that hold a worn item.
    for (const tUUID& slot : slots) {
        const std::string text = slot();
        writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    }
    writer.EndArray();
    writer.Key("equipment");
    writer.StartArray();
    for (const tUUID& slot : slots) {
        if (slot != tUUID() && actor.IsEquippedItem(slot)) {
            const std::string text = slot();
            writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
        }
    }
    writer.EndArray();
    writer.Key("control");
    writer.StartArray();
    // Each component has to write exactly one value, because Read pairs the entries with the
    // components by position.
    for (const ActorComponent* control : actor.getComponents(ActorComponent::eComponentType::ActionControl)) {
        control->WriteSave(writer);
    }
    writer.EndArray();
    writer.EndObject();
}

// `where` is the actor's path in the save, such as "run.actors[2]"; it is lengthened for each part
// so that a log line names the exact entry.
void Read(Actor& actor, const SaveValue& saved, const std::string& where, const ItemClaim& claim) {
    const SaveValue* parameters = save::Member(saved, "parameters");
    for (const char* name : kParameters) {
        const std::string field = where + ".parameters";
        // The current value is read anew on each pass, so the difference below also allows for
        // what an earlier update did to this parameter.
        const int current = static_cast<int>(actor.GetParameterValue(name));
        const int high = maximumOf(name) ? static_cast<int>(actor.GetParameterValue(std::string("Max") + name))
                                         : kMost;
        const int low = maximumOf(name) ? 0 : kLeast;
        const int value = parameters ? save::ReadInt(*parameters, name, low, high, current, field) : current;
        // The actor is given the difference, not the value: with 100 now and 150 saved, 50 is
        // added. Without a parameters object the difference is 0 and the actor keeps its numbers.
        actor.UpdateParameterValue(name, Actor::eParamOperator::Add,
                                   static_cast<float>(value) - static_cast<float>(current));
    }
    actor.setDirection(static_cast<eDirection>(save::ReadInt(saved, "facing", 0, 5, 4, where)));
    if (const SaveValue* effects = save::ArrayMember(saved, "statusEffects", where)) {
        for (rapidjson::SizeType i = 0; i < effects->Size(); ++i) {
            const std::string field = where + ".statusEffects[" + std::to_string(i) + "]";
            const int kind = save::ReadInt((*effects)[i], "kind", 0, 5, 0, field);
            const int turns = save::ReadInt((*effects)[i], "turns", 1, kMost, 1, field);
            const int level = save::ReadInt((*effects)[i], "level", 1, kMostLevels, 1, field);
            // The level is built up by adding the effect once per level, each time with the same
            // turns: a saved level of 3 makes three calls. The limit on the level therefore also
            // bounds this loop.
            for (int applied = 0; applied < level; ++applied) {
                actor.AddStatusEffect(static_cast<eStatusEffect>(kind), turns);
            }
        }
    }
    if (const SaveValue* slots = save::ArrayMember(saved, "inventory", where)) {
        for (rapidjson::SizeType i = 0; i < slots->Size(); ++i) {
            const std::string field = where + ".inventory[" + std::to_string(i) + "]";
            const SaveValue& slot = (*slots)[i];
            // An entry without an identifier is passed over, so the items keep their order but the
            // gaps between them are not recorded: "a", empty, "b" leads to two AddItem calls.
            if (!slot.IsString() || slot.GetStringLength() == 0) {
                continue;
            }
            const tUUID item(slot.GetString());
            if (!claim(item, field)) {
                continue;
            }
            if (!actor.hasFreeSlot()) {
                engine::log("RunSave: %s finds no free slot; left out", field.c_str());
                continue;
            }
            actor.AddItem(item);
        }
    }
    const std::vector<ActorComponent*> controls = actor.getComponents(ActorComponent::eComponentType::ActionControl);
    const SaveValue* remembered = save::ArrayMember(saved, "control", where);
    // The pairing stops at the shorter of the two lists; a component without an entry keeps the
    // state it was made with.
    for (size_t i = 0; remembered && i < controls.size() && i < remembered->Size(); ++i) {
        controls[i]->ReadSave((*remembered)[static_cast<rapidjson::SizeType>(i)],
                              where + ".control[" + std::to_string(i) + "]");
    }
    if (const SaveValue* worn = save::ArrayMember(saved, "equipment", where)) {
        for (rapidjson::SizeType i = 0; i < worn->Size(); ++i) {
            const SaveValue& item = (*worn)[i];
            // Only what the inventory step really put into the slots can be worn, so an item
            // refused there is refused here as well.
            if (item.IsString() && actor.hasItem(tUUID(item.GetString()))) {
                actor.EquipItem(tUUID(item.GetString()), false);
            } else {
                engine::log("RunSave: %s.equipment[%u] is no held item; not worn", where.c_str(), i);
            }
        }
    }
}

} // namespace ActorSave
