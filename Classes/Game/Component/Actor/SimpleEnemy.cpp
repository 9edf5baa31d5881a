#include "Game/Component/Actor/SimpleEnemy.h"

#include "Engine/Core/Log.h"
#include "Game/Config.h"
#include "Game/GameFunctions.h"
#include "Game/Maze/AStar.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"
#include "Game/Object/Map.h"
#include "Game/TObjectFactory.h"

namespace {

constexpr int kChaseDistance = 10;
constexpr size_t kNoRoute = 100;

Actor* currentPlayer() {
    const GameManager* manager = GetGameManager();
    return manager ? manager->GetActor(0) : nullptr;
}

// A route can end only on a cell of the window that is free; checking first spares a search that
// would explore the whole window before giving up.
bool isOpenInWindow(const tAStarMap& window, const Vec2i& cell) {
    const int column = cell.x - window.columnOffset;
    const int row = (cell.y >= 0 ? cell.y / 2 : (cell.y - 1) / 2) - window.rowOffset;
    if (column < 0 || column >= window.width || row < 0 || row >= window.height) {
        return false;
    }
    return window.cells[static_cast<size_t>(row * window.width + column)] == 0;
}

} // namespace

const std::string SimpleEnemy::COMPONENT_NAME = TObjectFactory<ActorComponent*>::getInstance()->Register(
    "SimpleEnemy", []() -> ActorComponent* { return SimpleEnemy::create(); });

SimpleEnemy* SimpleEnemy::create() {
    return engine::makeObject<SimpleEnemy>();
}

bool SimpleEnemy::init() {
    if (!ActorComponent::init()) {
        return false;
    }
    m_actionSkipDistance = Config::GetIntegerParameter("InGame/ActionSkipDistance", 5);
    return true;
}

eActorActionType SimpleEnemy::GetActionType() const {
    return m_actionKind == eActionKind::Attack ? eActorActionType::Exclusive : eActorActionType::Concurrent;
}

int SimpleEnemy::applyActionTime(Actor& self, const Actor& player) const {
    const int distance = DistanceMapIndex(player.GetCurrentIndex(), self.GetCurrentIndex());
    const GameManager* manager = GetGameManager();
    const bool animated = distance < m_actionSkipDistance && manager;
    self.SetActionTime(animated ? manager->GetActionSecond() : 0.0f);
    return distance;
}

bool SimpleEnemy::RequestAction() {
    Actor* self = getParentActor();
    const Actor* player = currentPlayer();
    if (!self || !player) {
        m_actionKind = eActionKind::Wander;
        return true;
    }
    const int distance = applyActionTime(*self, *player);
    if (distance > kChaseDistance || distance < 1) {
        m_actionKind = eActionKind::Wander;
    } else {
        m_actionKind = distance > 1 ? eActionKind::Chase : eActionKind::Attack;
    }
    return true;
}

// A chase or an attack whose player has gone meanwhile wanders instead, so that the action still
// ends and the turn goes on.
void SimpleEnemy::ExecAction() {
    Actor* self = getParentActor();
    if (!self) {
        engine::logAssert("ExecAction", "SimpleEnemy is attached to no actor");
        return;
    }
    const Actor* player = currentPlayer();
    if (player) {
        applyActionTime(*self, *player);
    }
    switch (m_actionKind) {
    case eActionKind::Chase:
    case eActionKind::Attack:
        if (!player) {
            wander(*self);
        } else if (m_actionKind == eActionKind::Chase) {
            chase(*self, *player);
        } else {
            attack(*self, *player);
        }
        break;
    case eActionKind::Wander:
        wander(*self);
        break;
    case eActionKind::None:
        break;
    }
}

// The shortest route to any free neighbour of the player inside the search window; of routes of
// one length the one to the lower direction wins. With none the enemy steps on the spot.
void SimpleEnemy::chase(Actor& self, const Actor& player) {
    const GameManager* manager = GetGameManager();
    const Map* map = manager ? manager->GetMapInstance() : nullptr;
    const Vec2i start = self.GetCurrentIndex();
    size_t best = kNoRoute;
    Vec2i next;
    if (map) {
        tAStarMap window;
        map->GetData(window, start.x, start.y);
        tAStar search;
        for (int direction = 0; direction < 6; ++direction) {
            const Vec2i target =
                player.GetCurrentIndex() + CalcDirectionToMapOffset(static_cast<eDirection>(direction));
            if (!isOpenInWindow(window, target)) {
                continue;
            }
            CalcAStar(search, window, start, target);
            if (!search.path.empty() && search.path.size() < best) {
                best = search.path.size();
                next = search.path.front();
            }
        }
    }
    if (best == kNoRoute) {
        self.MoveBy(engine::ScreenPoint());
        return;
    }
    engine::ScreenPoint position;
    CalcIndexToPosition(position, next);
    const engine::ScreenPoint offset = position - self.getPosition();
    self.MoveBy(offset);
    self.UpdateCurrentIndex(offset);
}

// The enemy turns to the player before it strikes, so the blow is seen coming from the right side.
void SimpleEnemy::attack(Actor& self, const Actor& player) {
    const Vec2i from = self.GetCurrentIndex();
    const Vec2i to = player.GetCurrentIndex();
    const eDirection direction = CalcDirection(to.x - from.x, to.y - from.y);
    if (direction != eDirection::none) {
        self.setDirection(direction);
    }
    self.AttackTo(direction);
    if (const GameManager* manager = GetGameManager()) {
        manager->PlaySE(eSEType::EnemyAttack);
    }
}

// Not random: the first free neighbour in direction order, so an enemy keeps walking one way until
// it is blocked.
void SimpleEnemy::wander(Actor& self) {
    const GameManager* manager = GetGameManager();
    const Map* map = manager ? manager->GetMapInstance() : nullptr;
    const Vec2i from = self.GetCurrentIndex();
    for (int direction = 0; map && direction < 6; ++direction) {
        const Vec2i candidate = from + CalcDirectionToMapOffset(static_cast<eDirection>(direction));
        if (map->CanMoved(candidate.x, candidate.y)) {
            engine::ScreenPoint position;
            CalcIndexToPosition(position, candidate);
            m_lastStep = position - self.getPosition();
            self.MoveBy(m_lastStep);
            self.UpdateCurrentIndex(m_lastStep);
            return;
        }
    }
    self.MoveBy(engine::ScreenPoint());
}

void SimpleEnemy::WriteSave(SaveWriter& writer) const {
    writer.StartObject();
    writer.Key("lastStep");
    writer.StartArray();
    writer.Double(m_lastStep.x);
    writer.Double(m_lastStep.y);
    writer.EndArray();
    writer.EndObject();
}

void SimpleEnemy::ReadSave(const SaveValue& saved, const std::string& where) {
    const SaveValue* step = save::Member(saved, "lastStep");
    if (!step || !step->IsArray() || step->Size() != 2 || !(*step)[0].IsNumber() || !(*step)[1].IsNumber()) {
        engine::log("RunSave: %s.lastStep is no step; the enemy wanders afresh", where.c_str());
        return;
    }
    m_lastStep = engine::ScreenPoint(static_cast<float>((*step)[0].GetDouble()),
                                     static_cast<float>((*step)[1].GetDouble()));
}
