#include "Game/Object/GameManager.h"

#include "Engine/Action/DelayTime.h"
#include "Engine/Action/InstantActions.h"
#include "Engine/Action/Sequence.h"
#include "Engine/Action/TargetedAction.h"
#include "Engine/Core/Log.h"
#include "Game/Object/Actor.h"

#include <algorithm>

void GameManager::RunActorAction(engine::Node* node, engine::FiniteTimeAction* action) {
    if (!node || !action) {
        engine::logAssert("RunActorAction", "needs a node and an action");
        return;
    }
    m_runningActions.emplace_back(action);
    runAction(
        engine::Sequence::create(engine::TargetedAction::create(node, action),
                                 engine::CallFunc::create([this, action]() { onActionFinished(action); })));
}

// --- Request phase ---

bool GameManager::requestActionLoop(int start) {
    for (size_t i = static_cast<size_t>(std::max(start, 0)); i < m_actors.size(); ++i) {
        Actor* actor = m_actors[i].get();
        if (actor && actor->IsPossibleAction()) {
            m_awaitedActor = static_cast<int>(i);
            actor->requestAction();
            return true;
        }
    }
    return false;
}

void GameManager::onRequestActionResponse(int index) {
    if (index != m_awaitedActor) {
        return;
    }
    const Actor* actor = index >= 0 && index < static_cast<int>(m_actors.size())
                             ? m_actors[static_cast<size_t>(index)].get()
                             : nullptr;
    if (actor && !actor->IsPossibleAction()) {
        return;
    }
    m_awaitedActor = kNobody;
    if (!requestActionLoop(index + 1)) {
        execActionLoop();
    }
}

// --- Execute phase ---

bool GameManager::isPossibleActorAction(const Actor* actor) const {
    return actor && actor->IsPossibleAction() && m_executedActors.count(actor->getIndex()) == 0;
}

bool GameManager::isContainActionType(eActorActionType type) const {
    return std::any_of(m_actors.begin(), m_actors.end(), [this, type](const engine::Ref<Actor>& actor) {
        return isPossibleActorAction(actor) && actor->getActionType() == type;
    });
}

// The player goes first (alone when its action is exclusive), then every concurrent action together,
// then the exclusive ones one at a time in index order.
bool GameManager::execActionLoop() {
    const Actor* player = m_actors.empty() ? nullptr : m_actors.front().get();
    eActorActionType type = eActorActionType::Exclusive;
    if (isPossibleActorAction(player)) {
        type = player->getActionType();
    } else if (isContainActionType(eActorActionType::Concurrent)) {
        type = eActorActionType::Concurrent;
    }
    bool ran = false;
    for (size_t i = 0; i < m_actors.size(); ++i) {
        Actor* actor = m_actors[i].get();
        if (!isPossibleActorAction(actor) || actor->getActionType() != type) {
            continue;
        }
        actor->execAction();
        m_executedActors.insert(static_cast<int>(i));
        ran = true;
        if (type == eActorActionType::Exclusive) {
            break;
        }
    }
    if (ran && m_runningActions.empty()) {
        // The actions ended at once, or their components will finish them later, and left nothing
        // to wait for: without this the loop would have nobody to move it on.
        RunActorAction(this, engine::DelayTime::create(0.0f));
    }
    return ran;
}

// --- Completion ---

void GameManager::onActionFinished(engine::Action* action) {
    const auto running = std::find(m_runningActions.begin(), m_runningActions.end(), action);
    if (running == m_runningActions.end()) {
        return;
    }
    m_runningActions.erase(running);
    if (m_runningActions.empty()) {
        onActorActionFinished();
    }
}

bool GameManager::IsAllActionFinished() const {
    return std::all_of(m_actors.begin(), m_actors.end(),
                       [](const engine::Ref<Actor>& actor) { return !actor || actor->IsActionFinished(); });
}

void GameManager::onActorActionFinished() {
    if (!IsAllActionFinished()) {
        return;
    }
    if (execActionLoop()) {
        return;
    }
    m_executedActors.clear();
    // Actors with energy left for another action (the fast ones) act again within the turn.
    if (requestActionLoop(0)) {
        return;
    }
    endTurnsUntilSomeoneActs();
}

// After a turn end in which nobody has the energy to act (a slowed player alone on the floor), the
// next turn ends at once, until someone can act: otherwise nobody would be asked and the player's
// touches would go unheard. Every living actor gains at least 5 energy per turn end, so a living
// player is asked within two turns. A dead player ends the run: no cycle follows.
void GameManager::endTurnsUntilSomeoneActs() {
    do {
        m_executedActors.clear();
        for (const engine::Ref<Actor>& actor : m_actors) {
            if (actor) {
                actor->cureActionEnergy();
            }
        }
        onTurnEnded();
        const Actor* player = m_actors.empty() ? nullptr : m_actors.front().get();
        if (!player || player->IsDead()) {
            return;
        }
    } while (!requestActionLoop(0));
}

void GameManager::onTurnEnded() {
    engine::log("[LOG]ターン経過");
    TurnEndedEvent(m_turnNumber);
    for (size_t i = 0; i < m_actors.size(); ++i) {
        Actor* actor = m_actors[i].get();
        if (!actor) {
            continue;
        }
        if (actor->IsDead()) {
            removeFromFloor(i);
        } else {
            actor->OnTurnEnded();
        }
    }
    ++m_turnNumber;
    TurnSettledEvent();
}

void GameManager::ResumeTurnLoop() {
    m_executedActors.clear();
    if (!requestActionLoop(0)) {
        endTurnsUntilSomeoneActs();
    }
}
