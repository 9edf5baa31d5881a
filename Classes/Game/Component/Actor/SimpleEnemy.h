#pragma once

#include "Engine/Core/Types.h"
#include "Game/Component/Actor/ActorComponent.h"

#include <cstdint>
#include <string>

// The behaviour of every enemy, registered as "SimpleEnemy". It decides by its distance to the
// player alone: attack when adjacent, chase along a searched route within 10 steps, otherwise
// wander in a fixed order of directions. Enemies `actionSkipDistance` steps or more from the player
// act instantly, so that they cost no time on screen.
class SimpleEnemy : public ActorComponent {
public:
    enum class eActionKind : int32_t {
        None = 0,   // before the first decision
        Wander = 1, // no player, or 11 steps or more away (or on the player's cell)
        Chase = 2,  // 2 to 10 steps away
        Attack = 3, // next to the player
    };

    static const std::string COMPONENT_NAME;

    static SimpleEnemy* create();
    bool init() override;

    eComponentType GetComponentType() const override { return eComponentType::ActionControl; }
    // Decides at once, always.
    bool RequestAction() override;
    void ExecAction() override;
    // An attack runs alone; every other decision moves together with the others.
    eActorActionType GetActionType() const override;

    eActionKind getActionKind() const { return m_actionKind; }
    // The last wander step, which the next wander prefers to keep to.
    void WriteSave(SaveWriter& writer) const override;
    void ReadSave(const SaveValue& saved, const std::string& where) override;

private:
    // Sets the action time by the distance to the player and returns the distance.
    int applyActionTime(Actor& self, const Actor& player) const;
    void chase(Actor& self, const Actor& player);
    void attack(Actor& self, const Actor& player);
    void wander(Actor& self);

    engine::ScreenPoint m_lastStep; // the offset of the last wander step, in points
    eActionKind m_actionKind = eActionKind::None;
    int32_t m_actionSkipDistance = 5; // "InGame/ActionSkipDistance"
};
