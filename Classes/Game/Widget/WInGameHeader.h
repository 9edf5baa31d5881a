#pragma once

#include "Engine/Scene/Node.h"
#include "Game/TDelegate.h"

#include <string>

namespace engine {
class Label;
class Touch;
} // namespace engine
class Actor;

// The strip across the top of the dungeon screen: the floor number, the player's level, the hit-point
// and magic-point gauges with the hit points in figures, and the log and map buttons. It follows the
// game manager's floor and parameter events itself (subscribed when it is created, so it is created
// inside the running in-game scene); the scene binds the two button events. A touch that misses both
// buttons goes on to the floor below.
class WInGameHeader : public engine::Node {
public:
    static WInGameHeader* create();
    bool init() override;

    // A touch released on the log button; the confirm sound has played.
    TDelegate<void()> LogButtonEvent;
    // A touch released on the map button; the confirm sound has played.
    TDelegate<void()> MapButtonEvent;

    // The floor label shows the new floor ("12F").
    void onFloorChanged(int floor);
    // The player's (actor 0) hit points, magic points and level; other actors and other names change
    // nothing. Figures show the integer part of the values.
    void onActorParameterChanged(int actorIndex, const std::string& name, float oldValue, float newValue);
    // The floor and the player's figures read afresh from the run: a resumed run brings its own,
    // which no event announces.
    void ShowRunAsItStands();
    // Claims the touches that land on a button.
    bool onTouchBegan(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);

    engine::Node* getLogButton() const { return m_logButton; }
    engine::Node* getMapButton() const { return m_mapButton; }
    engine::Label* getFloorLabel() const { return m_floorLabel; }
    engine::Label* getLevelLabel() const { return m_levelLabel; }
    engine::Label* getHitPointLabel() const { return m_hitPointLabel; }
    // The bars are as long as their gauge at scale 1 and shrink toward their left end.
    engine::Node* getHitPointBar() const { return m_hitPointBar; }
    engine::Node* getMagicPointBar() const { return m_magicPointBar; }

protected:
    ~WInGameHeader() override = default;

private:
    void initializeLayout();
    void initializeTouchEvent();
    void subscribeToGameManager();
    // The caption and the gauge of one row, `offsetY` below the top centre; returns the gauge's bar.
    engine::Node* addGauge(const std::string& caption, float offsetY, const engine::Color3B& barColor);
    void refreshHitPoints(const Actor& player);
    void refreshMagicPoints(const Actor& player);

    // Children of the header (the bars of their gauges).
    engine::Node* m_logButton = nullptr;
    engine::Node* m_mapButton = nullptr;
    engine::Label* m_floorLabel = nullptr;
    engine::Label* m_levelLabel = nullptr;
    engine::Label* m_hitPointLabel = nullptr;
    engine::Node* m_hitPointBar = nullptr;
    engine::Node* m_magicPointBar = nullptr;
    TSubscriptions m_subscriptions; // the game manager's floor and parameter events
};
