/*
 * Drives the player's control by raising the events it listens to, then reads the parameters, the
 * log and the number of ended turns. The groups cover the upkeep after each action, the reward for
 * a kill, commands from the item menu, and the execution or clearing of an action. Table cases
 * call freshWorld first, because fractions of HP and MP, experience and log lines would otherwise
 * carry over from one case to the next.
 */
#include "Game/Component/Actor/PlayerActionControl.h"

#include "Engine/Assets/Assets.h"
#include "Game/Config.h"
#include "Game/Object/GameManager.h"
#include "Game/Object/Map.h"
#include "game/player/PlayerWorld.h"

#include <algorithm>

using playertest::PlayerWorld;
using Op = Actor::eParamOperator;

namespace {

class PlayerControlTest : public PlayerWorld {
protected:
    // Parameters are changed by addition, so the difference to the current value is added: to get
    // from 20 to 10 it adds -10.
    void setParameter(const char* name, int value) {
        player->UpdateParameterValue(name, Op::Add,
                                     static_cast<float>(value) - player->GetParameterValue(name));
    }
    // Raises the event directly, so the upkeep runs without real turns or elapsed time.
    void finishActions(int count) {
        for (int i = 0; i < count; ++i) {
            player->ActionFinishedEvent();
        }
    }
    bool logged(const std::string& line) const {
        const std::vector<std::string> lines = logLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

} // namespace

// --- After each finished action ---

TEST_F(PlayerControlTest, FinishedActionsChargeMPAndRegenerateHPWhileMPLasts) {
    struct Case {
        const char* what;
        int maxHP, hp, mp, actions;
        int hpAfter, mpAfter;
    };
    // Regeneration is 0.5% of MaxHP per action: 20 gives 0.1, a whole point after 10 actions, and
    // 400 gives 2 each time, so 3 actions lead from 100 to 106. With MP 1, nine actions gather 0.9
    // HP; the tenth takes the last MP first and then costs 1 HP, leaving 9.
    const Case cases[] = {
        {"MaxHP 20 regains 1 HP every 10 actions", 20, 10, 100, 10, 11, 99},
        {"20 actions charge MP twice", 20, 10, 100, 20, 12, 98},
        {"9 actions charge no MP and leave the fraction pending", 20, 10, 100, 9, 10, 100},
        {"MaxHP 400 regains 2 HP per action", 400, 100, 100, 3, 106, 100},
        {"no MP costs 1 HP per action", 20, 10, 0, 3, 7, 0},
        {"the 10th action spends the last MP and costs HP", 20, 10, 1, 10, 9, 0},
        {"HP stops at MaxHP", 20, 20, 100, 10, 20, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshWorld();
        // MaxHP goes first, so that an HP of 100 is set under a maximum that allows it.
        setParameter("MaxHP", c.maxHP);
        setParameter("HP", c.hp);
        setParameter("MP", c.mp);
        finishActions(c.actions);
        EXPECT_EQ(parameter("HP"), c.hpAfter);
        EXPECT_EQ(parameter("MP"), c.mpAfter);
    }
}

TEST_F(PlayerControlTest, UnusableBookkeepingSettingsFallBackToTheDefaults) {
    engine::Assets::instance().setSearchPaths({std::string(GLOOMHOLD_FIXTURES) + "/game/player/badconfig"});
    // The settings are read again after the search path changes, otherwise the values from the bad
    // fixture would not take effect.
    Config::Initialize();
    setParameter("HP", 10);
    finishActions(10);
    EXPECT_EQ(parameter("MP"), 99) << "charged on the 10th action";
    EXPECT_EQ(parameter("HP"), 11) << "regenerated at the default rate";
    // Ten actions ran, but each bad setting is reported once and not per action.
    EXPECT_EQ(log->count("InGame/UseMPActionCount 0"), 1);
    EXPECT_EQ(log->count("InGame/CureHPRate -0.5"), 1);
}

// --- After a kill ---

TEST_F(PlayerControlTest, KillGivesTheVictimsExperienceAndAtMostOneLevel) {
    struct Case {
        const char* what;
        int exp, gain;
        int levels, attackGain;
        const char* levelLine; // null: no level message
    };
    // Experience is compared with the row thresholds inclusively, so 5 is enough for level 2. From
    // 0 to 30 the message names level 3 and Attack rises by 2, while the Level parameter rises by
    // 1.
    const Case cases[] = {
        {"below the next threshold", 0, 3, 0, 0, nullptr},
        {"exactly on the threshold", 0, 5, 1, 1, "Hero reaches level 2"},
        {"across two thresholds", 0, 30, 1, 2, "Hero reaches level 3"},
        {"from within level 2", 6, 20, 1, 1, "Hero reaches level 3"},
        {"past the last row", 60, 500, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshWorld();
        setParameter("EXP", c.exp);
        Actor* victim = putOnFloor("Dummy", {8, 4});
        setParameter("Attack", 4);
        // The dummy is worth 3 EXP by itself, so the rest is added: for a gain of 30 it adds 27.
        victim->UpdateParameterValue("EXP", Op::Add, static_cast<float>(c.gain - 3));
        const int maxHP = parameter("MaxHP");
        const int hpMissing = maxHP - parameter("HP");

        player->ActorKilledEvent(victim->getIndex());
        EXPECT_TRUE(logged("Hero gains " + std::to_string(c.gain) + " EXP"));
        EXPECT_EQ(c.levelLine != nullptr, logged(c.levelLine ? c.levelLine : "Hero reaches level"));
        EXPECT_EQ(parameter("EXP"), c.exp + c.gain);
        EXPECT_EQ(parameter("Level"), 1 + c.levels);
        EXPECT_EQ(parameter("Attack"), 4 + c.attackGain);
        const int hpUp = parameter("MaxHP") - maxHP;
        // Each level adds 3 to 5 to MaxHP, so a range is checked. Without a level both bounds are
        // 0 and MaxHP must not change.
        EXPECT_GE(hpUp, c.levels * 3);
        EXPECT_LE(hpUp, c.levels * 5);
        EXPECT_EQ(parameter("MaxHP") - parameter("HP"), hpMissing) << "HP rises with MaxHP";
    }
}

// Below the first row nothing is known of the level, so it is left as it is rather than measured
// against a blank row.
TEST_F(PlayerControlTest, KillWithoutExperienceRowsKeepsTheLevel) {
    // The weakling brings 30, so EXP ends at 20. That would be enough for a higher level, but the
    // starting point of -10 has no row to measure the gain from.
    setParameter("EXP", -10);
    Actor* victim = putOnFloor("Weakling", {8, 4});
    player->ActorKilledEvent(victim->getIndex());
    EXPECT_EQ(parameter("Level"), 1);
    EXPECT_EQ(parameter("Attack"), 4);
    EXPECT_EQ(parameter("EXP"), 20);
    EXPECT_EQ(log->count("[ASSERT] onActorKilled"), 1);
}

// --- Item commands ---

// Each accepted command is the player's action of the turn; the rest are ignored and no turn passes.
TEST_F(PlayerControlTest, ItemCommandsBecomeThePlayersAction) {
    struct Case {
        const char* command;
        int actorIndex;
        bool lyingUnderfoot; // else carried
        bool equipped;
        const char* logLine; // null: the turn passes with no line of its own, "": no turn at all
    };
    const Case cases[] = {
        {"EQUIP", 0, false, false, "Blade equipped"},
        {"UNEQUIP", 0, false, true, "Blade taken off"},
        {"PUT", 0, false, false, "Blade put down"},
        {"PICKUP", 0, true, false, "Blade picked up"},
        {"SWAP", 0, false, false, nullptr}, // nothing underfoot to swap with: the turn is spent
        {"THROW", 0, false, false, nullptr},
        {"DRINK", 0, false, false, nullptr},
        {"READ", 0, false, false, nullptr},
        {"SHOT", 0, false, false, nullptr},
        {"DETAIL", 0, false, false, ""},
        {"equip", 0, false, false, ""},
        {"EQUIP", 1, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " for actor " + std::to_string(c.actorIndex));
        freshWorld();
        const tUUID blade = manager->CreateItem("Blade", 1, 0);
        if (c.lyingUnderfoot) {
            manager->GetMapInstance()->AddItem(blade, kStart);
        } else {
            player->AddItem(blade);
        }
        if (c.equipped) {
            player->EquipItem(blade, false);
        }
        // Taken after the setup, so lines logged by picking up or equipping the blade are not
        // counted as the command's own.
        const size_t linesBefore = logLines().size();
        manager->ExecItemCommandRequestedEvent(c.actorIndex, blade, c.command);
        ASSERT_TRUE(stepUntilIdle());
        // The null check comes first because a null line still means an accepted command; an empty
        // string marks one that is ignored, such as the lower-case "equip" or a command for actor
        // 1.
        const bool accepted = !(c.logLine && *c.logLine == '\0');
        EXPECT_EQ(turnsEnded, accepted ? 1 : 0);
        if (c.logLine && accepted) {
            EXPECT_EQ(logLines().back(), c.logLine);
        } else {
            EXPECT_EQ(logLines().size(), linesBefore);
        }
    }
}

// --- Execution that nothing decided ---

TEST_F(PlayerControlTest, AnActionRunWithNothingDecidedStillEnds) {
    player->execAction();
    // The action does not end inside the call. It needs time to pass, which keeps the turn loop
    // moving even though an assertion was logged.
    EXPECT_FALSE(player->IsActionFinished());
    stepSeconds(0.5);
    EXPECT_TRUE(player->IsActionFinished());
    EXPECT_EQ(log->count("[ASSERT] ExecAction"), 1);
}

TEST_F(PlayerControlTest, ClearActionDropsTheRouteAndTheTarget) {
    tap({4, 2});
    // Makes sure that there is a route to drop, or the checks after ClearAction would pass without
    // proving anything.
    ASSERT_FALSE(playerControl()->getRoute().empty());
    player->ClearAction();
    EXPECT_TRUE(playerControl()->getRoute().empty());
    EXPECT_FALSE(playerControl()->getMoveTargetPointer()->isVisible());
}
