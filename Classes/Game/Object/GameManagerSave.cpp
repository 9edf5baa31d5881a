/*
 * Writes the manager's part of a saved run and reads it back, checking each value because the save
 * may be damaged. Items are stored without their components; ReadSave rebuilds those through
 * addItem from the kind's record. Actors are restored separately, with AddEmptyActorSlot filling
 * the gaps between them.
 */
#include "Game/Object/GameManager.h"

#include "Engine/Core/Log.h"
#include "Game/GameInstance.h"
#include "Game/Object/Actor.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {

constexpr int kMost = std::numeric_limits<int>::max();

} // namespace

void GameManager::WriteSave(SaveWriter& writer) const {
    save::WriteInt(writer, "floorNumber", m_currentFloor);
    save::WriteInt(writer, "turn", m_turnNumber);
    writer.Key("messages");
    writer.StartArray();
    const size_t kept = std::min<size_t>(m_messageLogs.size(), kSavedMessageLines);
    for (size_t i = 0; i < kept; ++i) {
        // The length is passed along, so a line is written whole whatever characters it contains.
        writer.String(m_messageLogs[i].data(), static_cast<rapidjson::SizeType>(m_messageLogs[i].size()));
    }
    writer.EndArray();
    writer.Key("items");
    writer.StartArray();
    for (const tItemObjectData& item : m_items) {
        writer.StartObject();
        save::WriteText(writer, "uuid", item.uuid());
        save::WriteText(writer, "kind", item.itemId);
        save::WriteInt(writer, "amount", item.amount);
        save::WriteInt(writer, "extra", item.extraValue);
        writer.EndObject();
    }
    writer.EndArray();
}

void GameManager::ReadSave(const SaveValue& run, int lastFloor) {
    // The upper bound is raised to at least 1, so the range stays valid even for a lastFloor of 0.
    m_currentFloor = save::ReadInt(run, "floorNumber", 1, std::max(lastFloor, 1), 1, "run");
    m_turnNumber = save::ReadInt(run, "turn", 1, kMost, 1, "run");
    m_messageLogs.clear();
    if (const SaveValue* messages = save::ArrayMember(run, "messages", "run")) {
        for (const SaveValue& line : messages->GetArray()) {
            if (line.IsString() && m_messageLogs.size() < kSavedMessageLines) {
                m_messageLogs.emplace_back(line.GetString(), line.GetStringLength());
            }
        }
    }
    const SaveValue* items = save::ArrayMember(run, "items", "run");
    const GameInstance* game = GameInstance::getInstance();
    // A missing list is null and ends the loop before its size is read.
    for (rapidjson::SizeType i = 0; items && i < items->Size(); ++i) {
        const SaveValue& item = (*items)[i];
        const std::string where = "run.items[" + std::to_string(i) + "]";
        const tUUID uuid(save::ReadText(item, "uuid", where));
        const std::string kind = save::ReadText(item, "kind", where);
        tItemData data;
        // Lookups stop at the first match, so a second item with the same identifier could never
        // be reached; the first one is kept.
        if (uuid == tUUID() || findItem(uuid)) {
            engine::log("RunSave: %s has no identifier of its own; left out", where.c_str());
        } else if (!game || !game->FindItemDataById(data, kind)) {
            engine::log("RunSave: %s is of no item kind \"%s\"; left out", where.c_str(), kind.c_str());
        } else {
            // An amount below 0 is no stack, no charge and no bonus a rule can make.
            addItem(uuid, kind, save::ReadInt(item, "amount", 0, kMost, 0, where),
                    save::ReadInt(item, "extra", std::numeric_limits<int>::min(), kMost, 0, where));
        }
    }
    // The restored run begins a fresh cycle with the player's decision awaited.
    m_executedActors.clear();
    m_awaitedActor = 0;
}

void GameManager::AddEmptyActorSlot() {
    // Both vectors get an entry, so the next actor's subscription lands beside it.
    m_actors.emplace_back();
    m_actorResponses.emplace_back();
}
