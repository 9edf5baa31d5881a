#pragma once

#include "Game/TObjectFactory.h"
#include "Game/ValueMap.h"
#include "Game/tUUID.h"

#include <string>
#include <vector>

// The behaviour an item is built from. An item's record lists the names of its components; one of
// each is made when the live item is created, and events about the item are delivered to them in
// that order until one answers true (it has fully handled the event). Effects that only contribute
// answer false so that the components after them hear the event too. Every default answers false
// (or 0) and does nothing.
//
// A component converts the parameters it needs once, when it is made; the parameter map is the
// item record's ComponentParams, shared by all of the item's components.
class ItemComponent {
public:
    ItemComponent(const tUUID& item, const ValueMap& params);
    virtual ~ItemComponent();
    ItemComponent(const ItemComponent&) = delete;
    ItemComponent& operator=(const ItemComponent&) = delete;

    // The chance, 0 to 1, that a thrown item hits the actor it reaches.
    virtual bool GetThrowHitProbability(float& probability) const;
    virtual bool OnShot(int actorIndex);
    virtual bool OnThrown(int actorIndex);
    virtual bool OnHit(int actorIndex);
    virtual bool OnShotHit(int actorIndex);
    virtual bool OnFell();
    // command is the item command's ID ("DRINK", "READ").
    virtual bool OnUse(const std::string& command, int actorIndex);
    virtual bool OnEquip(int actorIndex);
    virtual bool OnUnequip(int actorIndex);
    virtual bool OnDrink(int actorIndex);
    virtual bool OnRead(int actorIndex);
    // What the component adds to its wearer's attack or defence while the item is equipped.
    virtual float GetAttackStrength() const;
    virtual float GetDefenseStrength() const;

    const tUUID& getItemUUID() const { return itemUUID; }
    // What went wrong reading the parameters, one text per parameter: a key the item's data does
    // not give, or a value that is no number of the kind the component reads. Such a parameter
    // reads as 0 (a number that merely has a fraction too many reads as its whole part).
    const std::vector<std::string>& getParameterProblems() const { return m_parameterProblems; }

protected:
    float readFloatParameter(const ValueMap& params, const std::string& key);
    int readIntParameter(const ValueMap& params, const std::string& key);
    std::string readTextParameter(const ValueMap& params, const std::string& key);
    // The live item's amount (stack size, charges or bonus); 0 when the item is not registered.
    int getItemAmount() const;

    tUUID itemUUID;

private:
    const engine::VariantValue* findParameter(const ValueMap& params, const std::string& key);

    std::vector<std::string> m_parameterProblems;
};

using ItemComponentFactory = TObjectFactory<ItemComponent*, const tUUID&, const ValueMap&>;

// Registers T under the name; a class keeps the returned name in its COMPONENT_NAME, so it is
// registered during static initialisation.
template <typename T> std::string RegisterItemComponent(const std::string& name) {
    return ItemComponentFactory::getInstance()->Register(
        name,
        [](const tUUID& item, const ValueMap& params) -> ItemComponent* { return new T(item, params); });
}
