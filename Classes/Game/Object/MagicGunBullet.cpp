/*
 * Flies a bullet along a path fixed at the moment of the shot. Shot reads the start cell from the
 * node's position, so the bullet must be placed first; it then traces the flight, starts the
 * animation and hands the turn loop a move that ends in destroy. The actor to be hit is settled by
 * the trace, not on arrival.
 */
#include "Game/Object/MagicGunBullet.h"

#include "Engine/Action/Animate.h"
#include "Engine/Action/InstantActions.h"
#include "Engine/Action/Repeat.h"
#include "Engine/Action/Sequence.h"
#include "Engine/Assets/Animation.h"
#include "Engine/Core/Log.h"
#include "Game/GameFunctions.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"
#include "Game/Object/ItemFlight.h"
#include "Game/Object/Map.h"

#include <string>

namespace {

const engine::Size kBulletSize(128.0f, 128.0f);
constexpr int kBulletZ = 3; // as floor items: above the tiles of the row, below its actors
constexpr int kNobodyHit = -1;
// A straight line leaves the floor (and meets the wall around it) long before this many cells.
constexpr int kBeyondTheFloor = Map::kColumns * Map::kRows;

} // namespace

MagicGunBullet* MagicGunBullet::create() {
    return engine::makeObject<MagicGunBullet>();
}

bool MagicGunBullet::init() {
    if (!engine::Node::init()) {
        return false;
    }
    setAnchorPoint(engine::ScreenPoint(0.5f, 0.5f));
    setContentSize(kBulletSize);
    bulletSprite = engine::Sprite::create();
    bulletSprite->setPosition(CalcPosition(engine::ScreenPoint(), this, eOriginPositionType::Center));
    bulletSprite->setBlendMode(engine::BlendMode::Premultiplied);
    addChild(bulletSprite);
    return true;
}

void MagicGunBullet::setPosition(float x, float y) {
    engine::Node::setPosition(x, y);
    Vec2i cell;
    CalcPositionToIndex(cell, getPosition());
    // Runs on every move, so the drawing order follows the row in flight: over y = 10 the order is
    // 9900 + 3 = 9903.
    setLocalZOrder(Map::CalcZOrder(cell.y) + kBulletZ);
}

void MagicGunBullet::runSpriteAnimation(eDirection direction) {
    const std::string name = ItemFlightAnimationName("MagicGunBullet", direction);
    engine::Animation* animation = engine::AnimationCache::instance().getAnimation(name);
    if (!animation) {
        engine::logAssert("MagicGunBullet::runSpriteAnimation", "no animation \"%s\"", name.c_str());
        return;
    }
    // Stops the running animation first, since two endless ones would compete for the sprite's
    // frame.
    bulletSprite->stopAllActions();
    bulletSprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}

void MagicGunBullet::destroy(int hitActorIndex) {
    // Raised before the removal, which may release the bullet and its callbacks with it.
    BulletDestroyedEvent(hitActorIndex);
    removeFromParent();
}

void MagicGunBullet::Shot(eDirection direction) {
    GameManager* manager = GetGameManager();
    const Map* map = manager ? manager->GetMapInstance() : nullptr;
    if (!map) {
        engine::logAssert("Shot", "no floor for the bullet to fly over");
        // Whoever waits for the bullet still hears of its end, here as a shot that hit nobody.
        destroy(kNobodyHit);
        return;
    }
    Vec2i start;
    CalcPositionToIndex(start, getPosition());
    const tItemFlightPath path = TraceItemFlight(*manager, *map, start, direction, kBeyondTheFloor);
    const int hit = path.target ? path.target->getIndex() : kNobodyHit;
    runSpriteAnimation(direction);
    // The action runs on the manager with the bullet only as its target, so the turn loop is still
    // told of the end after destroy has taken the bullet out of the tree.
    manager->RunActorAction(
        this, engine::Sequence::create(CreateItemFlightMove(start, path.end),
                                       engine::CallFunc::create([this, hit]() { destroy(hit); })));
}
