/*
 * Builds the dungeon screen in stages and then reacts to the game manager's events. init loads the
 * sheets, makes the manager and subscribes to it; a first scheduled call lays out the layers and
 * lays the transition view over them, and a second one places the player, from a saved run or on a
 * new first floor. After that, the player's position moves the field layer, a request for the next
 * floor leads through the transition view to a rebuild of both layers, and a death or the last
 * floor leads to the outro and back to the splash.
 */
#include "Game/Scene/InGameScene.h"

#include "Engine/Assets/SpriteFrame.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Sprite.h"
#include "Game/Config.h"
#include "Game/GameFunctions.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"
#include "Game/Object/Map.h"
#include "Game/Save/RunSave.h"
#include "Game/Save/RunSaveKeeper.h"
#include "Game/Scene/BGMFade.h"
#include "Game/Scene/SceneFlow.h"
#include "Game/Scene/SplashScene.h"
#include "Game/Widget/WInGameFooter.h"
#include "Game/Widget/WInGameHeader.h"
#include "Game/Widget/WInGameOutro.h"
#include "Game/Widget/WInventory.h"
#include "Game/Widget/WItemDetailWindow.h"
#include "Game/Widget/WMoveFloorView.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

const char* const kEnemyLayerName = "enemyLayer";
constexpr int kEnemyLayerZOrder = 4;
constexpr int kShadowZOrder = 1;
constexpr int kInterfaceZOrder = 4;
constexpr int kInventoryZOrder = 5;
// One above kWindowZOrder, so the closing fade also covers windows that are still open.
constexpr int kClosingFaderZOrder = 10001;
constexpr int kDefaultClearFloor = 20;
const char* const kPlayerId = "Player";
const char* const kGradation = "test/TX_MAP_Gradation.png";
const char* const kFieldOfVision = "FieldOfVision.png";
constexpr float kFieldOfVisionScale = 2.0f;

// Paths without an extension: loadSpriteSheets adds .plist for the frames and .png for the
// picture.
const std::array<const char*, 6> kSpriteSheets = {
    "Texture/SpriteSheet/ItemIcons", "Texture/SpriteSheet/InGameScene",  "Texture/SpriteSheet/Maptip",
    "Texture/SpriteSheet/MoveFloor", "Texture/SpriteSheet/DamageEffect", "Texture/SpriteSheet/StatusEffect",
};
const std::array<const char*, 3> kAnimationLists = {
    "FrameAnimations/Darts.json", "FrameAnimations/MagicGunBullet.json", "FrameAnimations/InGameEffect.json"};

engine::ScreenPoint visibleCentre() {
    return CalcPosition(engine::ScreenPoint(), nullptr, eOriginPositionType::Center);
}

// The floor the run ends on. A value below 1 could never be reached and the dungeon would go on
// past its last floor, so it gives way to the default.
int clearFloor() {
    // Read anew on each call, so a bad value is logged each time the limit is asked for.
    const int floor = Config::GetIntegerParameter("InGame/ClearFloor", kDefaultClearFloor);
    if (floor >= 1) {
        return floor;
    }
    engine::log("InGameScene: InGame/ClearFloor %d is no floor; the run ends after floor %d", floor,
                kDefaultClearFloor);
    return kDefaultClearFloor;
}

} // namespace

engine::Scene* InGameScene::createScene() {
    return CreateSceneWithLayer<InGameScene>();
}

engine::Scene* InGameScene::createResumedScene(std::shared_ptr<const tSavedRun> saved) {
    engine::Scene* scene = engine::Scene::create();
    if (InGameScene* layer = InGameScene::create()) {
        // The run is handed over after create() has already run init, so init must not rely on it.
        // The scheduled layout and everything after it can.
        layer->m_savedRun = std::move(saved);
        scene->addChild(layer);
    }
    return scene;
}

InGameScene* InGameScene::create() {
    return engine::makeObject<InGameScene>();
}

bool InGameScene::init() {
    if (!engine::Node::init()) {
        return false;
    }
    setContentSize(GetVisibleSize());
    loadSpriteSheets();
    m_gameManager = GameManager::create();
    // Returning here skips the scheduled layout and the subscriptions, so none of the later steps
    // that use the manager without a check can run. The node still counts as built, and its music
    // still plays.
    if (!m_gameManager) {
        engine::log("InGameScene: the game manager could not be made; the dungeon stays empty");
        return true;
    }
    addChild(m_gameManager, 0, "GameManager");
    for (const char* list : kAnimationLists) {
        m_gameManager->LoadFrameAnimationList(list);
    }
    // Put off past init so that createResumedScene can set m_savedRun first; the transition view
    // needs it to know its floor number.
    scheduleOnce(
        [this]() {
            initializeLayout();
            initializeAnimation();
        },
        0.0f, "initializeInGameScene");
    m_subscriptions += m_gameManager->ExecItemCommandRequestedEvent.Subscribe(
        [this](int actorIndex, tUUID item, std::string command) {
            onExecItemCommandRequested(actorIndex, item, command);
        });
    m_subscriptions += m_gameManager->TurnEndedEvent.Subscribe([this](int) { onTurnEnded(); });
    m_subscriptions += m_gameManager->NextFloorRequestedEvent.Subscribe([this]() { onNextFloorRequested(); });
    m_subscriptions += m_gameManager->FloorChangedEvent.Subscribe([this](int) { onFloorChanged(); });
    return true;
}

// A sheet that cannot be read is logged by the cache; its frames then draw nothing.
void InGameScene::loadSpriteSheets() const {
    for (const char* sheet : kSpriteSheets) {
        const std::string name(sheet);
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(name + ".plist", name + ".png");
    }
}

void InGameScene::onEnter() {
    engine::Node::onEnter();
    engine::audio().preloadMusic(kMusic);
    engine::audio().playMusic(kMusic, true);
    runAction(BGMFadeIn::create(kScreenFadeSeconds));
}

void InGameScene::onExit() {
    // Covers leaving by any way; closeToSplash has its own fade-out, which stops the music too.
    engine::audio().stopMusic(true);
    engine::Node::onExit();
}

// --- Layout ---

void InGameScene::initializeLayout() {
    const engine::Size visible = GetVisibleSize();
    engine::Sprite* gradation = engine::Sprite::create(kGradation);
    gradation->setPosition(visibleCentre());
    const engine::Size image = gradation->getContentSize();
    // An image without a size would make the scales below divide by zero, so the sprite then keeps
    // its own scale.
    if (image.width > 0.0f && image.height > 0.0f) {
        gradation->setScaleX(visible.width / image.width);
        gradation->setScaleY(visible.height / image.height);
    }
    addChild(gradation, 0);

    m_fieldLayer = engine::Node::create();
    addChild(m_fieldLayer, 1);

    m_miniMapLayer = engine::Node::create();
    m_miniMapLayer->setAnchorPoint(engine::ScreenPoint(0.5f, 0.0f));
    m_miniMapLayer->setPosition(
        CalcPosition(engine::ScreenPoint(0.0f, 32.0f), nullptr, eOriginPositionType::BottomCenter));
    addEnemyLayer();
    addChild(m_miniMapLayer, kMiniMapZOrder);

    initializeFieldOfVision();
    initializeInterface();
    // Put off once more so that the transition view, added right after this method returns, is in
    // place before the floor is built. The player's placing needs both layers and the header made
    // above.
    scheduleOnce([this]() { placePlayer(); }, 0.0f, "initialize ingame");
}

void InGameScene::initializeInterface() {
    WInGameHeader* header = WInGameHeader::create();
    m_header = header;
    m_subscriptions += header->LogButtonEvent.Subscribe([this]() { onLogButtonClicked(); });
    m_subscriptions += header->MapButtonEvent.Subscribe([this]() { onMapButtonClicked(); });
    addChild(header, kInterfaceZOrder);
    WInGameFooter* footer = WInGameFooter::create();
    m_subscriptions += footer->FootButtonEvent.Subscribe([this]() { onFootButtonClicked(); });
    m_subscriptions += footer->ShortcutButtonEvent.Subscribe([this]() { onShortcutButtonClicked(); });
    addChild(footer, kInterfaceZOrder);
    m_inventory = WInventory::create();
    m_subscriptions += m_inventory->OptionsEvent.Subscribe([this]() { onOptionButtonClicked(); });
    addChild(m_inventory, kInventoryZOrder);
    initializeKeyEvent();
}

void InGameScene::addEnemyLayer() {
    engine::Node* enemyLayer = engine::Node::create();
    enemyLayer->setName(kEnemyLayerName);
    m_miniMapLayer->addChild(enemyLayer, kEnemyLayerZOrder);
}

// A fixed mask around the screen's centre, where the player always stands: the sprite darkens the
// edges of the view, black bands cover what lies above and below it. The sprite is widened, never
// narrowed, so that it spans whatever width the screen shows.
void InGameScene::initializeFieldOfVision() {
    const engine::Size visible = GetVisibleSize();
    engine::Sprite* vision = engine::Sprite::createWithSpriteFrameName(kFieldOfVision);
    vision->setPosition(visibleCentre());
    vision->setScale(kFieldOfVisionScale);
    const engine::Size frame = vision->getContentSize();
    if (frame.width > 0.0f) {
        // Only the width is stretched. With a frame 320 wide, a screen of 480 would need 1.5 and
        // keeps 2, while a screen of 800 gives 2.5.
        vision->setScaleX(std::max(kFieldOfVisionScale, visible.width / frame.width));
    }
    addChild(vision, 2);

    const float drawnHeight = frame.height * kFieldOfVisionScale;
    // Half of what the mask leaves free, plus 2 so that each band overlaps the mask and no gap
    // shows at the seam. A screen 960 high with a mask drawn 640 high gives bands of 160 + 2 =
    // 162.
    const engine::Size band(visible.width, (visible.height - drawnHeight) / 2.0f + 2.0f);
    engine::Sprite* top = CreateBorder(band, engine::Color3B(0, 0, 0));
    top->setAnchorPoint(engine::ScreenPoint(0.0f, 1.0f));
    top->setPosition(engine::ScreenPoint(0.0f, visible.height));
    addChild(top, 2);
    engine::Sprite* bottom = CreateBorder(band, engine::Color3B(0, 0, 0));
    bottom->setAnchorPoint(engine::ScreenPoint(0.0f, 0.0f));
    bottom->setPosition(engine::ScreenPoint(0.0f, 0.0f));
    addChild(bottom, 2);
}

// The first floor is built under the opaque transition view, which needs nothing more: it starts
// black and clears by itself.
void InGameScene::initializeAnimation() {
    // Must run while m_savedRun is still held, because resumeSavedRun moves it out when the player
    // is placed.
    addChild(WMoveFloorView::create(m_savedRun ? RunSave::FloorOf(*m_savedRun) : 1, true));
}

// --- The player and the floors ---

void InGameScene::placePlayer() {
    // A failed restore falls through to a new run, which starts with a fresh player on a freshly
    // made floor.
    if (m_savedRun && resumeSavedRun()) {
        return;
    }
    Actor* player = m_gameManager->AddActor(kPlayerId);
    if (!player) {
        engine::log("InGameScene: no player could be made; the dungeon stays empty");
        return;
    }
    // Subscribed before initializeMapData sets the player's position, so that the camera can
    // follow that first placement.
    followWithCamera(player);
    initializeMapData();
    player->cureActionEnergy();
    keepRunSaved();
}

bool InGameScene::resumeSavedRun() {
    // The move empties the member whether or not the restore succeeds, while the local pointer
    // keeps the run alive until this method returns.
    const std::shared_ptr<const tSavedRun> saved = std::move(m_savedRun);
    Actor* player = RunSave::Restore(*saved, *m_gameManager, m_fieldLayer, m_miniMapLayer, clearFloor());
    if (!player) {
        RunSave::SetAside("its floor or its player could not be built");
        return false;
    }
    followWithCamera(player);
    // The restore placed the player before the camera was listening, so the view is centred by
    // hand once.
    onCameraTarget(player->getPosition());
    m_header->ShowRunAsItStands();
    engine::log("RunSave: the saved run goes on, floor %d, turn %d", m_gameManager->GetCurrentFloor(),
                m_gameManager->GetTurnNumber());
    // The keeper is made before the turn loop goes on, so it is already there when the first
    // resumed turn is played.
    keepRunSaved();
    m_gameManager->ResumeTurnLoop();
    return true;
}

void InGameScene::followWithCamera(Actor* player) {
    m_subscriptions += player->PositionChangedEvent.Subscribe(
        [this](const engine::ScreenPoint& position) { onCameraTarget(position); });
}

void InGameScene::keepRunSaved() {
    m_runSaveKeeper = RunSaveKeeper::create(m_gameManager);
    addChild(m_runSaveKeeper);
}

// Shared by the first floor and each later one. Actor 0 is the player, who must arrive here
// without a parent; onFloorChanged detaches it from the old floor beforehand.
void InGameScene::initializeMapData() {
    Map* map = m_gameManager->GetMapInstance();
    Actor* player = m_gameManager->GetActor(0);
    if (!map || !player) {
        return;
    }
    map->InitializeMapData();
    map->InitializeView(m_fieldLayer, m_miniMapLayer);
    int x = 0;
    int y = 0;
    // Asked for after the map data is made, since the start cell belongs to the new floor. The
    // cell is then turned into a position in the field layer.
    map->GetStartIndex(x, y);
    engine::ScreenPoint start;
    CalcIndexToPosition(start, x, y);
    player->setPosition(start);
    player->UpdateCurrentIndex(engine::ScreenPoint());
    m_fieldLayer->addChild(player);
    m_fieldLayer->addChild(player->GetShadowSprite(), kShadowZOrder);
    map->UpdateMiniMap();
}

// The player always stands at the centre of the screen; the floor moves under it at once.
void InGameScene::onCameraTarget(const engine::ScreenPoint& position) {
    const engine::Size visible = GetVisibleSize();
    // The layer is shifted by the opposite of the player's position. On a 640 by 960 screen, a
    // player at (1000, 200) puts the layer at (-680, 280), which draws the player at (320, 480).
    m_fieldLayer->setPosition(visible.width / 2.0f - position.x, visible.height / 2.0f - position.y);
}

void InGameScene::onTurnEnded() {
    std::vector<Actor*> actors;
    m_gameManager->GetAllActor(actors);
    // The first actor is taken as the player; an empty list or a null entry ends nothing.
    if (!actors.empty() && actors.front() && actors.front()->IsDead()) {
        createOutro("GAME OVER");
    }
}

void InGameScene::onNextFloorRequested() {
    // The check is made on leaving a floor, so the last one is played in full. With a limit of 20,
    // leaving floor 19 announces floor 20, and leaving floor 20 shows the ending.
    if (m_gameManager->GetCurrentFloor() == clearFloor()) {
        createOutro("GAME CLEAR");
        return;
    }
    WMoveFloorView* view = WMoveFloorView::create(m_gameManager->GetCurrentFloor() + 1, false);
    // The floor does not change here but when the view raises its event; the manager's
    // FloorChangedEvent then leads to onFloorChanged.
    m_subscriptions += view->MoveFloorEvent.Subscribe([this]() { m_gameManager->NextFloor(); });
    addChild(view);
}

// The next floor is built while the transition view hides the screen. The player keeps its own
// animations across the rebuild (only what lay on the old floor is stopped), and its step onto the
// stairs, which waited for the answer, ends here.
void InGameScene::onFloorChanged() {
    m_gameManager->ClearEnemyActor();
    if (Map* map = m_gameManager->GetMapInstance()) {
        map->ClearItem();
    }
    Actor* player = m_gameManager->GetActor(0);
    if (player) {
        player->onActionFinished();
        // The player and its shadow must be taken out before the field layer is emptied below, or
        // they would be removed along with the old floor. Passing false keeps their running
        // actions.
        player->GetShadowSprite()->removeFromParent(false);
        player->removeFromParent(false);
    }
    m_fieldLayer->removeAllChildren();
    m_miniMapLayer->removeAllChildren();
    // The enemy layer was a child of the minimap layer just emptied, so it is made again before
    // the new floor's views are set up.
    addEnemyLayer();
    initializeMapData();
}

// --- Endings ---

// One ending only: a death seen at a turn end cannot lay a second one over a run already given up.
void InGameScene::createOutro(const std::string& text) {
    if (m_outroShown) {
        return;
    }
    m_outroShown = true;
    // The run is over, won or lost: it cannot be loaded again to undo its end.
    if (m_runSaveKeeper) {
        // There is no keeper when no player could be placed, hence the check above.
        m_runSaveKeeper->EndRun();
    }
    WInGameOutro* outro = WInGameOutro::create(text);
    m_subscriptions += outro->TouchedEvent.Subscribe([this]() { closeToSplash(); });
    addChild(outro);
}

void InGameScene::closeToSplash() {
    // Further touches on the outro during the fade would otherwise start a second fade and replace
    // the scene twice.
    if (m_closing) {
        return;
    }
    m_closing = true;
    // The sound falls while the black fader goes from transparent to opaque. If the scene is
    // replaced before the ramp is over, stopping it still ends the music.
    runAction(BGMFadeOut::create(kScreenFadeSeconds));
    AddBlackFader(*this, kClosingFaderZOrder, 0.0f, 1.0f, m_subscriptions,
                  []() { engine::Runtime::instance().replaceScene(SplashScene::createScene()); });
}

void InGameScene::onExecItemCommandRequested(int /*actorIndex*/, const tUUID& item,
                                             const std::string& command) {
    tItemObjectData data;
    // DETAIL is the one command answered here; others, such as the THROW sent by the darts
    // shortcut, pass by without effect on this screen. An item the manager no longer knows opens
    // nothing. The window is filled by the item's kind, itemId, not by the tUUID of the single
    // piece.
    if (!m_gameManager->GetItem(data, item) || command != "DETAIL") {
        return;
    }
    WItemDetailWindow* detail = WItemDetailWindow::create();
    detail->setPosition(visibleCentre());
    detail->SetScores(data.itemId);
    addChild(detail, kWindowZOrder);
}
