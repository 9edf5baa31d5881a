// One headless frame of a scene the size of a dungeon screen: 2,000 sprites in 3 layers (floor,
// walls and items, actors), 200 running actions, 50 labels and a few timers, drawn through the null
// renderer. Target: median ≤ 1 ms per frame.
#include "Engine/Action/MoveActions.h"
#include "Engine/Action/Repeat.h"
#include "Engine/Action/Sequence.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Assets/SpriteFrame.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Sprite.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr int kSprites = 2000;
constexpr int kLayers = 3;
constexpr int kActions = 200;
constexpr int kLabels = 50;
constexpr int kTimers = 20;
constexpr double kTargetMs = 1.0;

// One 256 × 256 sheet per layer with 16 frames of 64 × 64, as the game's sheets are laid out.
std::vector<SpriteFrame*> makeSheet() {
    Texture* texture = Texture::createFromPixels(256, 256, std::vector<uint8_t>(256 * 256 * 4, 200));
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 16; ++i) {
        frames.push_back(SpriteFrame::create(
            texture, Rect(static_cast<float>(i % 4) * 64.0f, static_cast<float>(i / 4) * 64.0f, 64, 64)));
    }
    return frames;
}

void rearm(Node* node, int index) {
    node->scheduleOnce([node, index] { rearm(node, index); }, 0.05f * static_cast<float>(index % 5),
                       "tick" + std::to_string(index));
}

Scene* buildDungeonScreen() {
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

std::vector<double> g_frameMs;

void BM_EngineFrame(benchmark::State& state) {
    Runtime& runtime = Runtime::instance();
    runtime.reset();
    Assets::instance().setSearchPaths({GLOOMHOLD_RESOURCES});
    runtime.runWithScene(buildDungeonScreen());
    runtime.step(1.0 / 30.0); // first frame sorts every layer once
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        runtime.step(1.0 / 30.0);
        const auto end = std::chrono::steady_clock::now();
        g_frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    const FrameStats stats = runtime.getFrameStats();
    state.counters["quads"] = stats.quads;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["nodes"] = stats.nodesVisited;
    state.counters["running_action_nodes"] = static_cast<double>(runtime.getActionRunner().size());
    runtime.reset();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    engine::setLogQuiet(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_frameMs.empty()) {
        return 0;
    }
    std::sort(g_frameMs.begin(), g_frameMs.end());
    const double median = g_frameMs[g_frameMs.size() / 2];
    std::printf("bench_engine_frame: median %.3f ms per frame over %zu frames (target <= %.1f ms): %s\n",
                median, g_frameMs.size(), kTargetMs, median <= kTargetMs ? "met" : "MISSED");
    return 0;
}
