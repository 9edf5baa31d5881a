#include "Game/Object/Item.h"

#include "Engine/Action/Animate.h"
#include "Engine/Action/InstantActions.h"
#include "Engine/Action/Repeat.h"
#include "Engine/Action/Sequence.h"
#include "Engine/Assets/Animation.h"
#include "Engine/Core/Log.h"
#include "Game/Component/Item/ItemEffects.h"
#include "Game/GameFunctions.h"
#include "Game/GameInstance.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"
#include "Game/Object/ItemFlight.h"
#include "Game/Object/Map.h"

#include <array>
#include <vector>

namespace {

// Nearest first: the cell itself, its six neighbours, then the twelve cells two steps away.
constexpr std::array<Vec2i, 19> kLandingOffsets = {
    Vec2i(0, 0),  Vec2i(1, 1),  Vec2i(1, -1), Vec2i(0, -2), Vec2i(-1, -1), Vec2i(-1, 1),  Vec2i(0, 2),
    Vec2i(2, 2),  Vec2i(2, 0),  Vec2i(2, -2), Vec2i(1, -3), Vec2i(0, -4),  Vec2i(-1, -3), Vec2i(-2, -2),
    Vec2i(-2, 0), Vec2i(-2, 2), Vec2i(-1, 3), Vec2i(0, 4),  Vec2i(1, 3),
};

constexpr int kPlainFloor = 0;
constexpr int kItemZ = 3; // above the floor tiles of the row, below its actors (+ 5)

// A thrown item that hit, or found nowhere to land, is used up.
void useUp(const tUUID& item) {
    GameManager* manager = GetGameManager();
    if (!manager) {
        return;
    }
    if (Map* map = manager->GetMapInstance()) {
        map->RemoveItem(item);
    }
    manager->RemoveItem(item);
}

} // namespace

Item* Item::create(const tUUID& item) {
    return engine::makeObject<Item>(item);
}

bool Item::init(const tUUID& item) {
    if (!engine::Node::init()) {
        return false;
    }
    itemUUID = item;
    std::string iconName;
    if (!findIconName(iconName)) {
        engine::logAssert("Item::init", "\"%s\" has no known kind and type to show", item().c_str());
        return false;
    }
    iconSprite = engine::Sprite::createWithSpriteFrameName(iconName);
    setContentSize(iconSprite->getContentSize());
    setAnchorPoint(engine::ScreenPoint(0.5f, 0.5f));
    iconSprite->setPosition(CalcPosition(engine::ScreenPoint(), this, eOriginPositionType::Center));
    addChild(iconSprite);
    return true;
}

bool Item::findIconName(std::string& out) const {
    const GameManager* manager = GetGameManager();
    const GameInstance* game = GameInstance::getInstance();
    tItemData kind;
    tItemTypeData type;
    if (!manager || !game || !manager->FindItemDataByUUID(kind, itemUUID) ||
        !game->FindItemTypeDataById(type, kind.ItemType)) {
        return false;
    }
    out = type.IconName_S;
    return true;
}

void Item::setPosition(float x, float y) {
    engine::Node::setPosition(x, y);
    CalcPositionToIndex(currentIndex, getPosition());
    setLocalZOrder(Map::CalcZOrder(currentIndex.y) + kItemZ);
}

void Item::StartAnimation(const std::string& name) {
    engine::Animation* animation = engine::AnimationCache::instance().getAnimation(name);
    if (!animation) {
        engine::logAssert("StartAnimation", "no animation \"%s\" for \"%s\"", name.c_str(),
                          itemUUID().c_str());
        return;
    }
    iconSprite->stopAllActions();
    iconSprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}

void Item::ResetIcon() {
    std::string iconName;
    if (!findIconName(iconName)) {
        return;
    }
    iconSprite->stopAllActions();
    iconSprite->setSpriteFrame(iconName);
}

bool Item::isHit() const {
    const GameManager* manager = GetGameManager();
    tItemObjectData data;
    float probability = 0.0f;
    if (manager && manager->GetItem(data, itemUUID)) {
        data.CallMethod(&ItemComponent::GetThrowHitProbability, probability);
    }
    return GetRandom() <= probability;
}

void Item::finishFlight() {
    FlightFinishedEvent();
    FlightFinishedEvent.clear();
}

// The item flies from its cell until the cell in front of a wall, the first living actor, or
// kThrowRange cells. At an actor it hits with the chance its components give (GetRandom() ≤ p):
// the components hear OnHit and the item is used up. Otherwise it drops onto the landing cell near
// where it stopped and the components hear OnFell; with no landing cell it is lost.
// The effects come before the end of the flight is announced: a kill is credited to the player
// while the victim is still listed, before the thrower's action, and so the turn, can end. The end
// is announced before the item goes, so that whoever threw it finishes first.
void Item::Throw(eDirection direction) {
    GameManager* manager = GetGameManager();
    const Map* map = manager ? manager->GetMapInstance() : nullptr;
    if (!map) {
        engine::logAssert("Throw", "no floor for \"%s\" to fly over", itemUUID().c_str());
        finishFlight();
        return;
    }
    const tItemFlightPath path = TraceItemFlight(*manager, *map, currentIndex, direction, kThrowRange);
    const tUUID item = itemUUID;
    std::vector<engine::FiniteTimeAction*> steps = {CreateItemFlightMove(currentIndex, path.end)};
    const auto finish = engine::CallFunc::create([this]() { finishFlight(); });
    if (path.target && isHit()) {
        const int target = path.target->getIndex();
        steps.push_back(engine::CallFunc::create(
            [item, target]() { DeliverToItem(item, &ItemComponent::OnHit, target); }));
        steps.push_back(finish);
        steps.push_back(engine::CallFunc::create([item]() { useUp(item); }));
    } else {
        const Vec2i landing = getDropDownPosIndex(path.end);
        if (landing != kNoLandingCell) {
            LogItemMessage("7", item);
            steps.push_back(CreateItemFlightMove(path.end, landing));
            steps.push_back(
                engine::CallFunc::create([item]() { DeliverToItem(item, &ItemComponent::OnFell); }));
            steps.push_back(finish);
        } else {
            LogItemMessage("8", item);
            steps.push_back(finish);
            steps.push_back(engine::CallFunc::create([item]() { useUp(item); }));
        }
    }
    manager->RunActorAction(this, engine::Sequence::create(steps));
}

Vec2i Item::getDropDownPosIndex(const Vec2i& origin) const {
    const GameManager* manager = GetGameManager();
    const Map* map = manager ? manager->GetMapInstance() : nullptr;
    if (!map) {
        return kNoLandingCell;
    }
    for (const Vec2i& offset : kLandingOffsets) {
        const Vec2i cell = origin + offset;
        if (cell.y < 0 || map->GetType(cell.x, cell.y / 2) != kPlainFloor) {
            continue;
        }
        bool taken = false;
        for (const tMapItemData& lying : map->getItems()) {
            taken = taken || (lying.uuid != itemUUID && Map::CellOfItem(lying) == cell);
        }
        if (!taken) {
            return cell;
        }
    }
    return kNoLandingCell;
}
