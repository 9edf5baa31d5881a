/*
 * Sets up the map, settings and sounds of a run and keeps its actor list. AddActor gives each
 * actor its position in m_actors as its index, and m_actorResponses holds that actor's
 * subscription at the same position, so the two vectors must grow and shrink together. Taking an
 * actor off empties its slot instead of erasing it, which keeps the indices of the others valid.
 * ClearEnemyActor trims the slots, and NextFloor then resets the turn state before it announces
 * the floor.
 */
#include "Game/Object/GameManager.h"

#include "Engine/Assets/Animation.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Game/Object/Actor.h"
#include "Game/Object/Map.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDefaultActionSecond = 0.4f;
constexpr int kDefaultMiniMapOpacity = 127;

} // namespace

GameManager* GameManager::create() {
    return engine::makeObject<GameManager>();
}

bool GameManager::init() {
    if (!engine::Node::init()) {
        return false;
    }
    m_map = Map::create();
    if (!m_map) {
        return false;
    }
    addChild(m_map);
    readSettings();
    preloadSoundEffects();
    return true;
}

// The animation cache is shared and outlives the manager, so the names that LoadFrameAnimationList
// recorded are taken out of it here.
GameManager::~GameManager() {
    for (const std::string& name : m_loadedAnimationNames) {
        engine::AnimationCache::instance().removeAnimation(name);
    }
    unloadSoundEffects();
}

// A hand-edited or damaged settings file must not make the actions run backwards or the minimap
// wrap around: such values fall back to the nearest sensible one, with a log line.
void GameManager::readSettings() {
    const engine::KeyValueStore& store = engine::KeyValueStore::instance();
    const float seconds = store.getFloat("ActionTime", kDefaultActionSecond);
    // Infinity would pass the comparison with zero, so finiteness is tested as well; zero itself
    // is accepted.
    if (std::isfinite(seconds) && seconds >= 0.0f) {
        m_actionSecond = seconds;
    } else {
        engine::log("GameManager: stored ActionTime %g is no duration; using %g", seconds,
                    kDefaultActionSecond);
        m_actionSecond = kDefaultActionSecond;
    }
    const int opacity = store.getInteger("MiniMapOpacity", kDefaultMiniMapOpacity);
    // Without the clamp the cast below would wrap: 300 would become 44, where it now becomes 255.
    const int kept = std::clamp(opacity, 0, 255);
    if (kept != opacity) {
        engine::log("GameManager: stored MiniMapOpacity %d is outside 0 to 255; using %d", opacity, kept);
    }
    m_miniMapOpacity = static_cast<unsigned char>(kept);
}

void GameManager::SetActionSecond(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        engine::logAssert("SetActionSecond", "%g s is no duration; keeping %g s", seconds, m_actionSecond);
        return;
    }
    m_actionSecond = seconds;
}

void GameManager::SetMiniMapOpacity(unsigned char opacity) {
    m_miniMapOpacity = opacity;
    if (m_map) {
        m_map->UpdateMiniMapOpacity(opacity);
    }
}

void GameManager::AddToViewport(engine::Node* node, int z) {
    if (!getParent()) {
        engine::logAssert("AddToViewport", "the game manager is in no layer");
        return;
    }
    getParent()->addChild(node, z);
}

// --- Actors ---

void GameManager::removeFromFloor(size_t index) {
    // The list's reference keeps the actor alive through Clear and removeFromParent, so it is
    // released after them.
    engine::Ref<Actor>& actor = m_actors[index];
    actor->Clear();
    actor->removeFromParent();
    actor.reset();
    m_actorResponses[index].Reset();
}

Actor* GameManager::AddActor(const std::string& id) {
    Actor* actor = Actor::create(id);
    if (!actor) {
        engine::logAssert("AddActor", "could not create the actor \"%s\"", id.c_str());
        return nullptr;
    }
    // Read before the actor is appended, the size is the index it is about to get: 3 when three
    // slots are listed, empty ones included.
    actor->m_index = static_cast<int>(m_actors.size());
    m_actors.emplace_back(actor);
    m_actorResponses.push_back(
        actor->RequestActionResponseEvent.Subscribe([this](int index) { onRequestActionResponse(index); }));
    return actor;
}

Actor* GameManager::GetActor(int index) const {
    if (index < 0 || index >= static_cast<int>(m_actors.size())) {
        engine::logAssert("GetActor", "index %d is outside the %zu listed actors", index, m_actors.size());
        return nullptr;
    }
    return m_actors[static_cast<size_t>(index)].get();
}

Actor* GameManager::GetActor(const Vec2i& index) const {
    for (const engine::Ref<Actor>& actor : m_actors) {
        if (actor && actor->GetCurrentIndex() == index) {
            return actor.get();
        }
    }
    return nullptr;
}

void GameManager::GetAllActor(std::vector<Actor*>& out) const {
    out.clear();
    for (const engine::Ref<Actor>& actor : m_actors) {
        // Empty slots are copied as null so that a position in the result is still an actor index.
        out.push_back(actor.get());
    }
}

void GameManager::ClearEnemyActor() {
    for (size_t i = 1; i < m_actors.size(); ++i) {
        if (m_actors[i]) {
            removeFromFloor(i);
        }
    }
    // The minimum matters for an empty list: resizing that to 1 would add an empty player slot.
    m_actors.resize(std::min<size_t>(m_actors.size(), 1));
    m_actorResponses.resize(m_actors.size());
}

void GameManager::NextFloor() {
    ++m_currentFloor;
    m_turnNumber = 1;
    if (Actor* player = m_actors.empty() ? nullptr : m_actors.front().get()) {
        player->cureActionEnergy();
        player->ClearAction();
    }
    m_executedActors.clear();
    m_awaitedActor = 0;
    // Announced last, so subscribers already see the new floor number, turn 1 and the player
    // awaited.
    FloorChangedEvent(m_currentFloor);
}
