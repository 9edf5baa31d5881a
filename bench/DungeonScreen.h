#pragma once

// The scene of a dungeon screen that the frame benchmarks draw: 2,000 sprites in 3 layers (floor,
// walls and items, actors) from 3 sprite sheets, 200 running actions, 50 labels in one font and a
// few timers.
#include "Engine/Action/MoveActions.h"
#include "Engine/Action/Repeat.h"
#include "Engine/Action/Sequence.h"
#include "Engine/Assets/SpriteFrame.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Sprite.h"

#include <string>
#include <vector>

namespace dungeon_screen {

using namespace engine;

constexpr int kSprites = 2000;
constexpr int kLayers = 3;
constexpr int kActions = 200;
constexpr int kLabels = 50;
constexpr int kTimers = 20;

// One 256 × 256 sheet per layer with 16 frames of 64 × 64, as the game's sheets are laid out.
inline std::vector<SpriteFrame*> makeSheet() {
    Texture* texture = Texture::createFromPixels(256, 256, std::vector<uint8_t>(256 * 256 * 4, 200));
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 16; ++i) {
        frames.push_back(SpriteFrame::create(
            texture, Rect(static_cast<float>(i % 4) * 64.0f, static_cast<float>(i / 4) * 64.0f, 64, 64)));
    }
    return frames;
}

inline void rearm(Node* node, int index) {
    node->scheduleOnce([node, index] { rearm(node, index); }, 0.05f * static_cast<float>(index % 5),
                       "tick" + std::to_string(index));
}

inline Scene* buildDungeonScreen() {
    Scene* scene = Scene::create();
    Node* field = Node::create();
    scene->addChild(field, 1);
    int actions = 0;
    for (int layer = 0; layer < kLayers; ++layer) {
        Node* layerNode = Node::create();
        field->addChild(layerNode, layer);
        const std::vector<SpriteFrame*> frames = makeSheet();
        for (int i = layer; i < kSprites; i += kLayers) {
            Sprite* sprite = Sprite::createWithSpriteFrame(frames[static_cast<size_t>(i) % frames.size()]);
            // A hexagonal floor: 82 points between columns, 31 per row, a little wider than the screen.
            sprite->setPosition(
                ScreenPoint(static_cast<float>(i % 9) * 82.0f, static_cast<float>(i / 9 % 38) * 31.0f));
            sprite->setLocalZOrder((1000 - i / 9 % 38) * 10);
            if (actions < kActions && i % 10 == layer) {
                sprite->runAction(RepeatForever::create(Sequence::create(
                    MoveBy::create(0.4f, ScreenPoint(82, 0)), MoveBy::create(0.4f, ScreenPoint(-82, 0)))));
                ++actions;
            }
            layerNode->addChild(sprite);
        }
    }
    for (int i = 0; i < kLabels; ++i) {
        Label* label = Label::create("ステータス " + std::to_string(i), "fonts/mplus-2p-regular.ttf", 24);
        label->setPosition(ScreenPoint(80.0f + static_cast<float>(i % 5) * 120.0f,
                                       40.0f + static_cast<float>(i / 5) * 90.0f));
        scene->addChild(label, 4);
    }
    for (int i = 0; i < kTimers; ++i) {
        rearm(scene, i);
    }
    return scene;
}

} // namespace dungeon_screen
