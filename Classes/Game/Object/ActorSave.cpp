/*
 * Saves and restores one actor by writing its own fields and letting its parameters, status
 * effects, inventory and control components handle their parts. The character and the cell are
 * written but not read back by ReadSave, which works on an actor that already exists.
 */
#include "Game/Object/Actor.h"

#include <string>
#include <vector>

namespace {

// Far more than the 30 a turn gives the fastest actor: more would let one actor act on and on.
constexpr int kMostEnergy = 100;
// Upper bound for a saved facing before it is cast to eDirection; it has to follow if a direction
// is added behind this one.
constexpr int kLastFacing = static_cast<int>(eDirection::right_front);

} // namespace

void Actor::WriteSave(SaveWriter& writer) const {
    writer.StartObject();
    save::WriteText(writer, "character", getCharacterId());
    save::WriteCell(writer, "cell", m_currentIndex);
    save::WriteInt(writer, "facing", static_cast<int>(m_direction));
    save::WriteInt(writer, "energy", m_actionEnergy);
    writer.Key("parameters");
    m_parameters.WriteSave(writer);
    writer.Key("statusEffects");
    m_statusEffects.WriteSave(writer);
    writer.Key("inventory");
    m_inventory.WriteSave(writer);
    writer.Key("control");
    writer.StartArray();
    // The entries carry no name and are matched by position on loading, so a component has to
    // write exactly one value, and the order of the components matters.
    for (const ActorComponent* control : getComponents(ActorComponent::eComponentType::ActionControl)) {
        control->WriteSave(writer);
    }
    writer.EndArray();
    writer.EndObject();
}

void Actor::ReadSave(const SaveValue& saved, const std::string& where,
                     const ActorInventory::ItemClaim& claim) {
    setDirection(static_cast<eDirection>(
        save::ReadInt(saved, "facing", 0, kLastFacing, static_cast<int>(eDirection::front), where)));
    m_actionEnergy = save::ReadInt(saved, "energy", 0, kMostEnergy, 0, where);
    // A part missing from the save is skipped, and the actor keeps what it has there.
    if (const SaveValue* parameters = save::Member(saved, "parameters")) {
        m_parameters.ReadSave(*parameters, where + ".parameters");
    }
    if (const SaveValue* effects = save::ArrayMember(saved, "statusEffects", where)) {
        m_statusEffects.ReadSave(*effects, where + ".statusEffects");
    }
    if (const SaveValue* inventory = save::Member(saved, "inventory")) {
        m_inventory.ReadSave(*inventory, where + ".inventory", claim);
        // Loading bypasses AddItem and EquipItem, which raise this event, so it is raised once for
        // the whole inventory.
        raiseInventoryChanged();
    }
    const std::vector<ActorComponent*> controls =
        getComponents(ActorComponent::eComponentType::ActionControl);
    const SaveValue* remembered = save::ArrayMember(saved, "control", where);
    // Stops at the shorter list: with two components and three saved entries the third is ignored,
    // and a component without an entry is left as it is.
    for (size_t i = 0; remembered && i < controls.size() && i < remembered->Size(); ++i) {
        controls[i]->ReadSave((*remembered)[static_cast<rapidjson::SizeType>(i)],
                              where + ".control[" + std::to_string(i) + "]");
    }
}
