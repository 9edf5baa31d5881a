#include "Game/Component/Actor/PlayerActionControl.h"

#include "Game/GameFunctions.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"

void PlayerActionControl::DecideStep(eDirection direction, bool pickUp) {
    if (planStep(direction, pickUp)) {
        announceDecision();
    }
}

void PlayerActionControl::DecideAttack(eDirection direction) {
    if (getParentActor()) {
        planAttack(direction);
        announceDecision();
    }
}

void PlayerActionControl::DecideWalkTo(const Vec2i& cell, bool pickUp) {
    if (planWalkTo(cell, pickUp)) {
        announceDecision();
    }
}

bool PlayerActionControl::planStep(eDirection direction, bool pickUp) {
    const Actor* actor = getParentActor();
    const GameManager* manager = GetGameManager();
    if (!actor || !manager || direction == eDirection::none) {
        return false;
    }
    const Vec2i next = actor->GetCurrentIndex() + CalcDirectionToMapOffset(direction);
    if (manager->GetActor(next)) {
        planAttack(direction);
        return true;
    }
    return planWalkTo(next, pickUp);
}

void PlayerActionControl::planAttack(eDirection direction) {
    Actor* actor = getParentActor();
    if (direction != eDirection::none) {
        actor->setDirection(direction);
    }
    m_actionType = eActionType::Attack;
    clearRoute();
}

bool PlayerActionControl::planWalkTo(const Vec2i& cell, bool pickUp) {
    Actor* actor = getParentActor();
    if (!actor) {
        return false;
    }
    const bool hadRoute = !m_route.empty();
    // With no route the target is wherever the player stands now, also when the player was put
    // elsewhere meanwhile (a new floor): a target left from before must not swallow the decision.
    if (!hadRoute) {
        m_moveTarget = actor->GetCurrentIndex();
    }
    setMoveTarget(cell);
    if (m_route.empty()) {
        return false;
    }
    // The player's cell becomes the first step at once, so that the others see it taken.
    actor->UpdateCurrentIndex(offsetToNextStep());
    m_actionType = eActionType::Move;
    actor->setPickUpItemEnabled(pickUp);
    // A route being walked is simply replaced; the running turn loop goes on with the new one.
    return !hadRoute;
}

void PlayerActionControl::DecideTurn(eDirection direction) {
    Actor* actor = getParentActor();
    if (actor && direction != eDirection::none) {
        actor->setDirection(direction);
    }
}

void PlayerActionControl::DecideWait() {
    if (!getParentActor()) {
        return;
    }
    m_actionType = eActionType::Wait;
    announceDecision();
}

bool PlayerActionControl::DecideTakeStairs() {
    // Mid-action the step's own question is the one that counts.
    if (m_actionType != eActionType::None || !m_route.empty() || !isOnStairs()) {
        return false;
    }
    return askNextFloor(false);
}
