/*
 * Writes the carried and worn items to the save as two lists of identifiers and rebuilds the
 * inventory from them. Loading fills the slots first and hands them to SetState, because the worn
 * items are then checked against what the inventory holds.
 */
#include "Game/Object/ActorInventory.h"

#include "Engine/Core/Log.h"

#include <algorithm>

namespace {

// Empty slots are skipped, so gaps close on loading: slots A, empty, B are saved as A, B and come
// back as A, B, empty.
void writeIdentifiers(SaveWriter& writer, const char* key, const std::vector<tUUID>& items) {
    writer.Key(key);
    writer.StartArray();
    for (const tUUID& item : items) {
        if (item != tUUID()) {
            const std::string text = item();
            writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
        }
    }
    writer.EndArray();
}

} // namespace

void ActorInventory::WriteSave(SaveWriter& writer) const {
    writer.StartObject();
    writeIdentifiers(writer, "slots", m_state.slots);
    writeIdentifiers(writer, "equipped", m_state.equipped);
    writer.EndObject();
}

void ActorInventory::ReadSave(const SaveValue& saved, const std::string& where, const ItemClaim& claim) {
    tState state;
    state.slots.assign(m_state.slots.size(), tUUID());
    size_t filled = 0;
    const SaveValue* slots = save::ArrayMember(saved, "slots", where);
    for (rapidjson::SizeType i = 0; slots && i < slots->Size(); ++i) {
        const std::string field = where + ".slots[" + std::to_string(i) + "]";
        const SaveValue& slot = (*slots)[i];
        if (!slot.IsString()) {
            engine::log("RunSave: %s is no item identifier; left out", field.c_str());
            continue;
        }
        const tUUID item(slot.GetString());
        // Room is checked before the claim is asked for, so an item that finds no slot is never
        // claimed.
        if (filled == state.slots.size()) {
            engine::log("RunSave: %s finds no free slot; left out", field.c_str());
        } else if (claim(item, field)) {
            state.slots[filled++] = item;
        }
    }
    SetState(state);
    const SaveValue* worn = save::ArrayMember(saved, "equipped", where);
    for (rapidjson::SizeType i = 0; worn && i < worn->Size(); ++i) {
        const SaveValue& entry = (*worn)[i];
        const tUUID item(entry.IsString() ? entry.GetString() : "");
        if (!Has(item) || IsEquipped(item) || EquippedOfSameType(item) != tUUID()) {
            engine::log("RunSave: %s.equipped[%u] is no held item of a type not yet worn; not worn",
                        where.c_str(), i);
            continue;
        }
        // PutOn is called directly, so Actor::EquipItem with its OnEquip call and log message
        // plays no part in loading.
        PutOn(item);
    }
}
