#include "Game/Component/Actor/PlayerActionControl.h"

#include "Engine/Input/Touch.h"
#include "Engine/Input/TouchListener.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Runtime/Scheduler.h"
#include "Game/GameFunctions.h"
#include "Game/Maze/AStar.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"
#include "Game/Object/Map.h"

namespace {

const char* const kHoldKey = "action_wait";
constexpr float kHoldSeconds = 1.0f;
// A press this long on a neighbouring cell steps onto it without picking up what lies there.
constexpr float kPickUpPressSeconds = 0.5f;
// Touches farther than this from the screen centre belong to the interface around the floor.
constexpr float kClaimMargin = 50.0f;
const engine::ScreenPoint kPointerOffset(0.0f, 8.0f);
constexpr int kPointerZAboveTile = 4;

engine::ScreenPoint screenCentre() {
    const engine::Size visible = GetVisibleSize();
    return engine::ScreenPoint(visible.width / 2.0f, visible.height / 2.0f);
}

engine::ScreenPoint positionOf(const Vec2i& cell) {
    engine::ScreenPoint position;
    CalcIndexToPosition(position, cell);
    return position;
}

} // namespace

void PlayerActionControl::installTouchListener() {
    Actor* actor = getParentActor();
    if (!actor) {
        return;
    }
    m_touchListener = engine::TouchListener::create();
    m_touchListener->setSwallowTouches(true);
    m_touchListener->onTouchBegan = [this](engine::Touch* touch, engine::TouchEvent* event) {
        return onTouchBegan(touch, event);
    };
    m_touchListener->onTouchMoved = [this](engine::Touch* touch, engine::TouchEvent* event) {
        onTouchMoved(touch, event);
    };
    m_touchListener->onTouchEnded = [this](engine::Touch* touch, engine::TouchEvent* event) {
        onTouchEnded(touch, event);
    };
    m_touchListener->onTouchCancelled = [this](engine::Touch* touch, engine::TouchEvent* event) {
        onTouchCancelled(touch, event);
    };
    actor->addTouchListener(m_touchListener.get());
}

Vec2i PlayerActionControl::getTouchIndex(const engine::ScreenPoint& point) const {
    const Actor* actor = getParentActor();
    Vec2i cell;
    CalcPositionToIndex(cell,
                        point + ((actor ? actor->getPosition() : engine::ScreenPoint()) - screenCentre()));
    return cell;
}

// --- Touches ---

bool PlayerActionControl::onTouchBegan(engine::Touch* touch, engine::TouchEvent* /*event*/) {
    const Actor* actor = getParentActor();
    if (!actor) {
        return false;
    }
    const engine::ScreenPoint fromCentre = touch->getLocation() - screenCentre();
    const float radius = GetViewSize().height / 2.0f - kClaimMargin;
    m_touchHeld = fromCentre.x * fromCentre.x + fromCentre.y * fromCentre.y <= radius * radius;
    // A touch left unclaimed never ends here, so it must not start a hold nobody would cancel.
    if (!m_touchHeld) {
        return false;
    }
    m_touchIndex = getTouchIndex(touch->getLocation());
    m_touchMoved = false;
    if (DistanceMapIndex(m_touchIndex, actor->GetCurrentIndex()) == 0) {
        scheduleOnce([this]() { onHoldTimer(); }, kHoldSeconds, kHoldKey);
    } else {
        m_touchBeganTime = engine::Runtime::instance().now();
    }
    return true;
}

// A finger held on the player for a second waits; the release is then no tap.
void PlayerActionControl::onHoldTimer() {
    if (m_actionType != eActionType::None) {
        return;
    }
    m_touchMoved = true;
    DecideWait();
}

// Only the first cell change of a drag from the player's own cell turns it.
void PlayerActionControl::onTouchMoved(engine::Touch* touch, engine::TouchEvent* /*event*/) {
    Actor* actor = getParentActor();
    if (!actor) {
        return;
    }
    const Vec2i start = getTouchIndex(touch->getStartLocation());
    const Vec2i now = getTouchIndex(touch->getLocation());
    m_touchMoved = m_touchMoved || start != now;
    if (DistanceMapIndex(m_touchIndex, actor->GetCurrentIndex()) != 0 || !m_touchMoved ||
        m_actionType != eActionType::None) {
        return;
    }
    DecideTurn(CalcDirection(now.x - start.x, now.y - start.y));
    // Until the finger lifts, the drag decides nothing else.
    m_actionType = eActionType::Turn;
}

void PlayerActionControl::onTouchEnded(engine::Touch* touch, engine::TouchEvent* /*event*/) {
    const bool turned = m_actionType == eActionType::Turn;
    releaseTouch();
    // Turning costs no turn and raises nothing; a drag or a completed hold does nothing on release.
    if (turned || m_touchMoved) {
        return;
    }
    decideTap(*touch);
}

// The system took the finger away (a lost release, a second press): like a release, never a tap.
void PlayerActionControl::onTouchCancelled(engine::Touch* /*touch*/, engine::TouchEvent* /*event*/) {
    releaseTouch();
}

void PlayerActionControl::releaseTouch() {
    m_touchHeld = false;
    if (m_scheduler->isScheduled(this, kHoldKey)) {
        m_scheduler->unschedule(this, kHoldKey);
    }
    if (m_actionType == eActionType::Turn) {
        m_actionType = eActionType::None;
    }
}

// A tap on the player's own cell attacks forward; on a neighbour it steps there (or attacks who
// stands there); anywhere else it walks there.
void PlayerActionControl::decideTap(const engine::Touch& touch) {
    const Actor* actor = getParentActor();
    if (!actor || !GetGameManager()) {
        return;
    }
    const Vec2i tapped = getTouchIndex(touch.getLocation());
    const Vec2i cell = actor->GetCurrentIndex();
    const int distance = DistanceMapIndex(tapped, cell);
    if (distance == 0) {
        DecideAttack(eDirection::none);
    } else if (distance == 1) {
        const double pressed = engine::Runtime::instance().now() - m_touchBeganTime;
        DecideStep(CalcDirection(tapped.x - cell.x, tapped.y - cell.y),
                   static_cast<float>(pressed) < kPickUpPressSeconds);
    } else {
        DecideWalkTo(tapped);
    }
}

// --- Route ---

engine::ScreenPoint PlayerActionControl::offsetToNextStep() const {
    const Actor* actor = getParentActor();
    if (m_route.empty() || !actor) {
        return engine::ScreenPoint();
    }
    return positionOf(m_route.front()) - actor->getPosition();
}

// Tapping the current target again changes nothing.
void PlayerActionControl::setMoveTarget(const Vec2i& cell) {
    if (cell == m_moveTarget) {
        return;
    }
    m_moveTarget = cell;
    onMoveTargetChanged(cell);
}

// A target out of reach puts the target back on the player and keeps the route being walked.
void PlayerActionControl::onMoveTargetChanged(const Vec2i& target) {
    const Actor* actor = getParentActor();
    const GameManager* manager = GetGameManager();
    const Map* map = manager ? manager->GetMapInstance() : nullptr;
    if (!actor || !map) {
        return;
    }
    const Vec2i cell = actor->GetCurrentIndex();
    tAStarMap window;
    map->GetData(window, cell.x, cell.y);
    tAStar search;
    if (!CalcAStar(search, window, cell, target) || search.path.empty()) {
        setMoveTarget(cell);
        return;
    }
    m_route = search.path;
    if (m_moveTargetPointer) {
        m_moveTargetPointer->setVisible(true);
        m_moveTargetPointer->setPosition(positionOf(target) + kPointerOffset);
        m_moveTargetPointer->setLocalZOrder(Map::CalcZOrder(target.y) + kPointerZAboveTile);
    }
}

// The target goes back under the player without planning a walk there: mid-step the player's
// on-screen cell is still the one it is leaving, and a route to it would walk the player back.
void PlayerActionControl::clearRoute() {
    m_route.clear();
    if (const Actor* actor = getParentActor()) {
        CalcPositionToIndex(m_moveTarget, actor->getPosition());
    }
    if (m_moveTargetPointer) {
        m_moveTargetPointer->setVisible(false);
    }
}
