#include "Game/Component/Actor/PlayerActionControl.h"

#include "Engine/Core/Log.h"
#include "Game/Config.h"
#include "Game/GameFunctions.h"
#include "Game/GameInstance.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

using Op = Actor::eParamOperator;

constexpr float kDefaultCureHPRate = 0.005f;
constexpr int kDefaultUseMPActionCount = 10;

int wholePart(float value) {
    return static_cast<int>(value);
}

} // namespace

// Read once per run. A count below 1 would divide by zero and a rate that is no fraction would
// poison the accumulated regeneration, so such values fall back to the defaults with a log line.
void PlayerActionControl::readBookkeepingSettings() {
    m_bookkeepingSettingsRead = true;
    m_cureHPRate = Config::GetFloatParameter("InGame/CureHPRate", kDefaultCureHPRate);
    if (!std::isfinite(m_cureHPRate) || m_cureHPRate < 0.0f) {
        engine::log("PlayerActionControl: InGame/CureHPRate %g is no rate; using %g", m_cureHPRate,
                    kDefaultCureHPRate);
        m_cureHPRate = kDefaultCureHPRate;
    }
    m_useMPActionCount = Config::GetIntegerParameter("InGame/UseMPActionCount", kDefaultUseMPActionCount);
    if (m_useMPActionCount < 1) {
        engine::log("PlayerActionControl: InGame/UseMPActionCount %d is no count of actions; using %d",
                    m_useMPActionCount, kDefaultUseMPActionCount);
        m_useMPActionCount = kDefaultUseMPActionCount;
    }
}

// Every finished action charges MP now and then and regenerates HP while MP lasts; with MP gone
// each action costs 1 HP instead.
void PlayerActionControl::onParentActionFinished() {
    Actor* actor = getParentActor();
    if (!actor) {
        return;
    }
    if (!m_bookkeepingSettingsRead) {
        readBookkeepingSettings();
    }
    ++m_actionCount;
    if (m_actionCount % m_useMPActionCount == 0) {
        actor->UpdateParameterValue("MP", Op::Subtract, 1.0f);
    }
    if (wholePart(actor->GetParameterValue("MP")) > 0) {
        m_hpRegenAccumulator += actor->GetParameterValue("MaxHP") * m_cureHPRate;
        const float whole = std::floor(m_hpRegenAccumulator);
        m_hpRegenAccumulator -= whole;
        if (whole > 0.0f) {
            actor->UpdateParameterValue("HP", Op::Add, whole);
        }
    } else {
        m_hpRegenAccumulator = 0.0f;
        actor->UpdateParameterValue("HP", Op::Subtract, 1.0f);
    }
}

// A kill gives the victim's experience. Crossing a level threshold raises "Level" by one, however
// many thresholds the gain passes, with the full difference in attack and one roll of extra HP from
// the new level's row.
void PlayerActionControl::onActorKilled(int killedActorIndex) {
    Actor* actor = getParentActor();
    GameManager* manager = GetGameManager();
    const Actor* victim = manager ? manager->GetActor(killedActorIndex) : nullptr;
    if (!actor || !victim) {
        engine::logAssert("onActorKilled", "no actor %d to take experience from", killedActorIndex);
        return;
    }
    const int exp = wholePart(actor->GetParameterValue("EXP"));
    const int gain = wholePart(victim->GetParameterValue("EXP"));
    ValueMap tags = {{"<Self>", actor->GetActorName()}, {"<Value>", std::to_string(gain)}};
    manager->LogMessage("12", tags);

    tPlayerEXPTable from;
    tPlayerEXPTable to;
    const GameInstance* game = GameInstance::getInstance();
    const bool known =
        game && game->FindPlayerEXPTableByExp(from, exp) && game->FindPlayerEXPTableByExp(to, exp + gain);
    if (!known) {
        // Without both rows a level change would be measured against a blank row.
        engine::logAssert("onActorKilled", "no experience rows for %d and %d; the level stays", exp,
                          exp + gain);
    } else if (from.ID != to.ID) {
        tags["<Value>"] = std::to_string(to.Level);
        manager->LogMessage("13", tags);
        levelUp(from, to);
    }
    actor->UpdateParameterValue("EXP", Op::Add, static_cast<float>(gain));
}

void PlayerActionControl::levelUp(const tPlayerEXPTable& from, const tPlayerEXPTable& to) {
    Actor* actor = getParentActor();
    actor->UpdateParameterValue("Level", Op::Add, 1.0f);
    actor->UpdateParameterValue("Attack", Op::Add,
                                static_cast<float>(to.BaseAttackStrength - from.BaseAttackStrength));
    const int range = to.MaxHPAddValue - to.MinHPAddValue + 1;
    const int up = wholePart(static_cast<float>(to.MinHPAddValue) + static_cast<float>(range) * GetRandom());
    actor->UpdateParameterValue("MaxHP", Op::Add, static_cast<float>(up));
    actor->UpdateParameterValue("HP", Op::Add, static_cast<float>(up));
}

void PlayerActionControl::WriteSave(SaveWriter& writer) const {
    writer.StartObject();
    save::WriteInt(writer, "actionCount", m_actionCount);
    writer.Key("regeneratedHP");
    writer.Double(m_hpRegenAccumulator);
    writer.EndObject();
}

// The regenerated part is below 1 after every action; anything else was not saved by the game.
void PlayerActionControl::ReadSave(const SaveValue& saved, const std::string& where) {
    m_actionCount = save::ReadInt(saved, "actionCount", 0, std::numeric_limits<int32_t>::max(), 0, where);
    const SaveValue* regenerated = save::Member(saved, "regeneratedHP");
    const double part = regenerated && regenerated->IsNumber() ? regenerated->GetDouble() : -1.0;
    if (part >= 0.0 && part < 1.0) {
        m_hpRegenAccumulator = static_cast<float>(part);
    } else {
        engine::log("RunSave: %s.regeneratedHP is no fraction below 1; using 0", where.c_str());
        m_hpRegenAccumulator = 0.0f;
    }
}
