#pragma once

#include "Engine/Scene/Scene.h"
#include "Game/TDelegate.h"

#include <functional>

class Fader;

// What every screen of the game does to come and go.

// A new scene holding one layer of the kind, or an empty scene (with the layer's own log line)
// when the layer cannot be made.
template <typename Layer> engine::Scene* CreateSceneWithLayer() {
    engine::Scene* scene = engine::Scene::create();
    if (Layer* layer = Layer::create()) {
        scene->addChild(layer);
    }
    return scene;
}

// The screens fade through black in half a second.
constexpr float kScreenFadeSeconds = 0.5f;

// Where the screens put their faders; the screen's own touch and key listener lies just above them.
constexpr int kScreenFaderZOrder = 1000;

// Hears every touch that begins on the screen, before the screen's faders do: a touch during a fade
// still counts (the faders keep it from everything else). Claims the touch without swallowing it.
// Any key pressed does the same.
void AddScreenTapListener(engine::Node& owner, std::function<void()> onBegan);

// Adds a black fader from one opacity to another over `owner` at z; `then` runs once it has
// finished, for as long as `subscriptions` is kept.
Fader* AddBlackFader(engine::Node& owner, int z, float fromOpacity, float toOpacity,
                     TSubscriptions& subscriptions, std::function<void()> then);
