#pragma once

#include "Engine/Scene/Node.h"
#include "Game/Object/Actor.h"
#include "Game/Object/Item.h"
#include "game/floor/FloorWorld.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace itemtest {

// The player's control of these tests: it waits for the test's command and carries it out as one
// exclusive action, as the player's control carries out an item command. Registered as
// "item_effects_command" (the fixture's "Hero").
class CommandControl : public ActorComponent {
public:
    static const std::string COMPONENT_NAME;
    static CommandControl* create();

    eComponentType GetComponentType() const override { return eComponentType::ActionControl; }
    bool RequestAction() override { return false; }
    void ExecAction() override;
    eActorActionType GetActionType() const override { return eActorActionType::Exclusive; }

    std::function<void(Actor&)> command;
};

// The floor world on the item-effects fixture (tests/fixtures/game/item-effects): an all-room floor
// with a view (a plain node as its object layer, no minimap), the flying items' animations loaded,
// and the hero standing on kHeroCell facing up the screen. Enemies placed with dummy() only wait.
class ItemEffectsWorld : public floortest::FloorWorld {
protected:
    void SetUp() override;

    // The hero carries the command out as its action of a turn; true once that turn has ended.
    // `everyFrame` looks at the world after every frame of the turn.
    bool act(const std::function<void(Actor&)>& command, const std::function<void()>& everyFrame = {});
    bool use(const tUUID& item, const std::string& command);
    bool throwItem(const tUUID& item);
    bool shoot(const tUUID& item);

    // An enemy that waits every turn, on the cell.
    Actor* dummy(const Vec2i& cell, const std::string& id = "Dummy");
    // Sets a parameter through the actor's own rules (the clamps apply).
    static void setParameter(Actor* actor, const std::string& name, float value);
    // -1 when the item is gone from the registry.
    int amountOf(const tUUID& item) const;
    bool liesOn(const tUUID& item, const Vec2i& cell) const;
    bool liesOnFloor(const tUUID& item) const;
    Item* nodeOf(const tUUID& item) const;
    // The message log since `from` lines, oldest first.
    std::vector<std::string> messagesFrom(size_t from) const;
    int soundCount(const std::string& file) const;
    // The turns left of each active status effect of the actor.
    static std::map<eStatusEffect, int> effectsOf(const Actor* actor);
    // The cell `steps` cells from the cell in the direction.
    static Vec2i ahead(const Vec2i& cell, eDirection direction, int steps);

    static constexpr Vec2i kHeroCell{8, 20};
    engine::Node* layer = nullptr;
    Actor* hero = nullptr;
};

// Whether an actor flinched: its body faded as a hit blink does, and a damage effect was shown on it.
struct HitWatch {
    explicit HitWatch(const Actor* actor) : actor(actor) {}
    void look();
    const Actor* actor;
    bool blinked = false;
    bool showedDamage = false;
};

} // namespace itemtest
