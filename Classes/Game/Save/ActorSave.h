#pragma once

#include "Game/Save/SaveFields.h"

#include "Game/tUUID.h"

#include <functional>
#include <string>

class Actor;

// An actor of a saved run: its character, cell, facing, energy, numbers, status effects, slots,
// worn items and what its behaviour remembers.
namespace ActorSave {

void Write(SaveWriter& writer, const Actor& actor);
// Whether a saved item may go into this actor's slots: it is a live item and nobody holds it yet.
using ItemClaim = std::function<bool(const tUUID& item, const std::string& where)>;
// Into an actor just made of the saved character and standing on its cell.
void Read(Actor& actor, const SaveValue& saved, const std::string& where, const ItemClaim& claim);

} // namespace ActorSave
