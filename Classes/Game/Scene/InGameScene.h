#pragma once

#include "Engine/Core/Types.h"
#include "Engine/Input/Key.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/Scene.h"
#include "Game/TDelegate.h"
#include "Game/tUUID.h"

#include <memory>
#include <string>

class Actor;
class GameManager;
class RunSaveKeeper;
struct tSavedRun;
class WInGameHeader;
class WInGameOutro;
class WItemCommandMenu;
class WInventory;

// The dungeon screen. It makes the game manager (the run itself) and gives it the sheets and
// animation lists it draws with, lays out the floor, the minimap, the field-of-vision mask and the
// interface, keeps the camera on the player, and turns the run's events into the flow of screens:
// the floor transition at the start and between floors, the item detail window, and the endings,
// after which it returns to the splash screen. Replacing the scene ends the run.
//
// The sources split by concern: InGameScene.cpp (construction, layout, floors, camera, endings),
// InGameSceneButtons.cpp (what the interface's buttons open) and InGameSceneKeys.cpp (the keys
// that open the same).
class InGameScene : public engine::Node {
public:
    static engine::Scene* createScene();
    // The saved run goes on: its floor, in the state it was left, behind the same transition view.
    static engine::Scene* createResumedScene(std::shared_ptr<const tSavedRun> saved);
    static InGameScene* create();
    bool init() override;
    // The dungeon music starts, rising from silence; leaving stops it.
    void onEnter() override;
    void onExit() override;

    void initializeLayout();
    void initializeAnimation();
    void initializeFieldOfVision();
    void initializeMapData();
    // Shows the ending with this title; a touch once it has played leads back to the splash.
    void createOutro(const std::string& text);

    void onLogButtonClicked();
    void onMapButtonClicked();
    // The menu opened, or null when nothing lies underfoot.
    WItemCommandMenu* onFootButtonClicked();
    void onShortcutButtonClicked();
    void onOptionButtonClicked();
    void onLicenseButtonClicked();
    // What a key opens, as its button would; false for a key with no meaning here.
    bool onKeyPressed(const engine::KeyPress& press);

    GameManager* getGameManager() const { return m_gameManager; }
    engine::Node* getFieldLayer() const { return m_fieldLayer; }
    engine::Node* getMiniMapLayer() const { return m_miniMapLayer; }
    bool isOutroShown() const { return m_outroShown; }
    // Null until the player stands on the first floor.
    RunSaveKeeper* getRunSaveKeeper() const { return m_runSaveKeeper; }

    static constexpr const char* kMusic = "Sound/BGM/soft_rime.mp3";
    static constexpr int kMiniMapZOrder = 3;
    static constexpr int kMapViewZOrder = 10001;
    static constexpr int kWindowZOrder = 10000;

protected:
    ~InGameScene() override = default;

private:
    void loadSpriteSheets() const;
    // The header, the footer and the inventory drawer, with their buttons bound.
    void initializeInterface();
    // The screen's keys, heard after those of every window over it and of the player's control.
    void initializeKeyEvent();
    void placePlayer();
    // The player and the floor from the saved run; false (the save set aside) when it could not be
    // built, and a new run begins instead.
    bool resumeSavedRun();
    void followWithCamera(Actor* player);
    void keepRunSaved();
    void onCameraTarget(const engine::ScreenPoint& position);
    void onExecItemCommandRequested(int actorIndex, const tUUID& item, const std::string& command);
    void onTurnEnded();
    void onNextFloorRequested();
    void onFloorChanged();
    void closeToSplash();
    void addEnemyLayer();

    GameManager* m_gameManager = nullptr;        // child of the scene, named "GameManager"
    engine::Node* m_fieldLayer = nullptr;        // the floor, actors and items; moved by the camera
    engine::Node* m_miniMapLayer = nullptr;      // the minimap; its child "enemyLayer" has the actors
    WInventory* m_inventory = nullptr;           // the drawer, a child of the scene
    WInGameHeader* m_header = nullptr;           // a child of the scene
    RunSaveKeeper* m_runSaveKeeper = nullptr;    // a child of the scene
    std::shared_ptr<const tSavedRun> m_savedRun; // the run to go on with; released once built
    bool m_outroShown = false;
    bool m_closing = false;
    TSubscriptions m_subscriptions; // the game manager's, the player's and the widgets' events
};
