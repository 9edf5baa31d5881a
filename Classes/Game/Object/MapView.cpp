#include "Game/Object/Map.h"

#include "Engine/Action/Animate.h"
#include "Engine/Action/Repeat.h"
#include "Engine/Assets/Animation.h"
#include "Engine/Assets/SpriteFrame.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/Sprite.h"
#include "Game/GameFunctions.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"

#include <string>
#include <vector>

namespace {

const engine::Size kMiniMapSize(198.0f, 346.5f);
// The border of walls drawn around the floor: at its edge the player sees more wall, not the void.
constexpr int kMarginColumns = 4;
constexpr int kMarginRows = 6;
constexpr int kWall = 1;
constexpr int kStairs = 2;
constexpr float kStairsFrameSeconds = 0.2f;
// Minimap icons: the cells under the items, the actors' layer above both.
constexpr int kMiniMapCellZ = 1;
constexpr int kMiniMapItemZ = 2;
constexpr int kMiniMapActorLayerZ = 4;
constexpr int kMiniMapActorZ = 2;
// Minimap points per column and per half row (the cells' y is in doubled rows).
constexpr int kMiniMapColumnStep = 11;
constexpr int kMiniMapHalfRowStep = 9;

const char* const kActorLayerName = "enemyLayer";
const char* const kFloorFrame = "Map_Normal.png";
const char* const kWallFrame = "Map_Wall.png";
const std::vector<std::string> kStairsFrames = {"Map_Warp_1.png", "Map_Warp_2.png", "Map_Warp_3.png",
                                                "Map_Warp_4.png"};
const char* const kMiniMapCellFrame = "MiniMap_Normal.png";
const char* const kMiniMapStairsFrame = "MiniMap_Goal.png";
const char* const kMiniMapItemFrame = "MiniMap_Item.png";
const char* const kMiniMapPlayerFrame = "MiniMap_Player.png";
const char* const kMiniMapEnemyFrame = "MiniMap_Enemy.png";

// True when every frame is loaded. Otherwise one line names the missing ones: without its sheet a
// part of the view is left out whole rather than drawn as hundreds of empty sprites.
bool framesLoaded(const std::vector<std::string>& names, const char* what) {
    std::string missing;
    for (const std::string& name : names) {
        if (!engine::SpriteFrameCache::instance().hasSpriteFrame(name)) {
            missing += (missing.empty() ? "\"" : ", \"") + name + "\"";
        }
    }
    if (missing.empty()) {
        return true;
    }
    engine::log("Map: %s cannot be drawn, no sprite frame %s (is \"Texture/SpriteSheet/Maptip.plist\" "
                "loaded?); it is left out",
                what, missing.c_str());
    return false;
}

engine::Sprite* createIcon(const char* frameName) {
    return engine::Sprite::createWithSpriteFrame(
        engine::SpriteFrameCache::instance().getSpriteFrameByName(frameName));
}

engine::Action* createStairsAnimation() {
    std::vector<engine::SpriteFrame*> frames;
    for (const std::string& name : kStairsFrames) {
        frames.push_back(engine::SpriteFrameCache::instance().getSpriteFrameByName(name));
    }
    return engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::create(frames, kStairsFrameSeconds)));
}

} // namespace

void Map::InitializeView(engine::Node* objectLayer, engine::Node* miniMap) {
    ShowFloor(objectLayer, miniMap);
    populateFloor();
}

void Map::ShowFloor(engine::Node* objectLayer, engine::Node* miniMap) {
    m_objectLayer = objectLayer;
    m_miniMap = miniMap;
    m_miniMapDrawable = false;
    if (m_objectLayer) {
        drawFloor();
    }
    if (m_miniMap) {
        m_miniMap->setContentSize(kMiniMapSize);
        m_miniMapDrawable = framesLoaded({kMiniMapCellFrame, kMiniMapStairsFrame, kMiniMapItemFrame,
                                          kMiniMapPlayerFrame, kMiniMapEnemyFrame},
                                         "the minimap");
        drawMiniMapCells();
    }
}

// Walls are ordered by their row, as actors and items are, so a wall hides whatever stands on the
// rows behind it; the flat tiles lie under everything.
void Map::drawFloor() {
    std::vector<std::string> names = kStairsFrames;
    names.insert(names.end(), {kFloorFrame, kWallFrame});
    if (!framesLoaded(names, "the floor")) {
        return;
    }
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    engine::SpriteFrame* floorFrame = frames.getSpriteFrameByName(kFloorFrame);
    engine::SpriteFrame* wallFrame = frames.getSpriteFrameByName(kWallFrame);
    engine::SpriteFrame* stairsFrame = frames.getSpriteFrameByName(kStairsFrames.front());
    for (int column = -kMarginColumns; column < kColumns + kMarginColumns; ++column) {
        for (int row = -kMarginRows; row < kRows + kMarginRows; ++row) {
            const Vec2i cell = CellOf(column, row);
            const int type = GetType(column, row);
            engine::Sprite* tile = nullptr;
            if (type == kWall) {
                tile = engine::Sprite::createWithSpriteFrame(wallFrame);
                tile->setLocalZOrder(CalcZOrder(cell.y));
            } else if (type == kStairs) {
                tile = engine::Sprite::createWithSpriteFrame(stairsFrame);
                tile->runAction(createStairsAnimation());
            } else {
                tile = engine::Sprite::createWithSpriteFrame(floorFrame);
            }
            engine::ScreenPoint position;
            CalcIndexToPosition(position, cell);
            tile->setPosition(position);
            m_objectLayer->addChild(tile);
        }
    }
}

// The whole floor shows from the start: there is nothing to explore.
void Map::drawMiniMapCells() {
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            addMapTipToMiniMap(column, row);
        }
    }
}

void Map::addMapTipToMiniMap(int column, int row) {
    const int type = GetType(column, row);
    if (!m_miniMapDrawable || type == kWall) {
        return;
    }
    engine::Sprite* icon = createIcon(type == kStairs ? kMiniMapStairsFrame : kMiniMapCellFrame);
    const Vec2i cell = CellOf(column, row);
    convertTipToMiniMap(icon, cell.x, cell.y);
    m_miniMap->addChild(icon, kMiniMapCellZ);
}

void Map::addItemToMiniMap(tMapItemData& item) {
    if (!m_miniMapDrawable) {
        return;
    }
    engine::Sprite* icon = createIcon(kMiniMapItemFrame);
    convertTipToMiniMap(icon, item.index.x, item.index.y);
    m_miniMap->addChild(icon, kMiniMapItemZ, item.uuid());
}

void Map::removeItemFromMiniMap(const tUUID& item) {
    if (!m_miniMap) {
        return;
    }
    if (engine::Node* icon = m_miniMap->getChildByName(item())) {
        icon->removeFromParent();
    }
}

// The in-game scene makes the actors' layer with the minimap; a minimap handed over without one gets
// it here, so the actors still show.
engine::Node* Map::miniMapActorLayer() {
    engine::Node* layer = m_miniMap->getChildByName(kActorLayerName);
    if (!layer) {
        engine::log("Map: the minimap has no \"%s\" for the actors' icons; making one", kActorLayerName);
        layer = engine::Node::create();
        m_miniMap->addChild(layer, kMiniMapActorLayerZ, kActorLayerName);
    }
    return layer;
}

void Map::UpdateMiniMap() {
    if (!m_miniMapDrawable) {
        return;
    }
    engine::Node* layer = miniMapActorLayer();
    layer->removeAllChildren();
    for (const Actor* actor : actors()) {
        if (!actor) {
            continue;
        }
        engine::Sprite* icon = createIcon(actor->IsPlayer() ? kMiniMapPlayerFrame : kMiniMapEnemyFrame);
        convertTipToMiniMap(icon, actor->GetCurrentIndex().x, actor->GetCurrentIndex().y);
        layer->addChild(icon, kMiniMapActorZ);
    }
    // A thrown item lands away from the cell it was put on: its icon follows it there rather than
    // showing it where it no longer lies.
    for (const tMapItemData& lying : m_items) {
        if (engine::Node* icon = m_miniMap->getChildByName(lying.uuid())) {
            const Vec2i cell = CellOfItem(lying);
            convertTipToMiniMap(icon, cell.x, cell.y);
        }
    }
}

void Map::UpdateMiniMapOpacity(unsigned char opacity) {
    if (!m_miniMap) {
        return;
    }
    for (engine::Node* child : m_miniMap->getChildren()) {
        child->setOpacity(opacity);
    }
}

void Map::convertTipToMiniMap(engine::Node* node, int x, int y) const {
    if (!node) {
        return;
    }
    node->setPosition(static_cast<float>(kMiniMapColumnStep * x),
                      static_cast<float>(kMiniMapHalfRowStep * y / 2));
    if (const GameManager* owner = manager()) {
        node->setOpacity(owner->GetMiniMapOpacity());
    }
}
