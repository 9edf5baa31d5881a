// What the dungeon screen's buttons open: the message history, the map, the item menu underfoot,
// the darts shortcut, the options and the licence.
#include "Game/Scene/InGameScene.h"

#include "Engine/Scene/Sprite.h"
#include "Game/GameFunctions.h"
#include "Game/GameInstance.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"
#include "Game/Object/Map.h"
#include "Game/Widget/WInventory.h"
#include "Game/Widget/WItemCommandMenu.h"
#include "Game/Widget/WLicenseWindow.h"
#include "Game/Widget/WLogWindow.h"
#include "Game/Widget/WOptionWindow.h"
#include "Game/Widget/WidgetParts.h"

#include <string>
#include <vector>

namespace {

constexpr int kCommandMenuZOrder = 1000;
const char* const kDartsId = "8001";
// The foot menu offers what can be done with an item lying there, not with one carried.
const std::vector<std::string> kFootExcludedCommands = {"PUT", "SWAP", "EQUIP", "UNEQUIP"};

} // namespace

void InGameScene::onLogButtonClicked() {
    addChild(WLogWindow::create(), kWindowZOrder);
}

// The minimap over black until the next touch (or Esc, or M again), which reaches nothing else.
void InGameScene::onMapButtonClicked() {
    engine::Sprite* backdrop = CreateBorder(GetVisibleSize(), engine::Color3B(0, 0, 0));
    backdrop->setPosition(CalcPosition(engine::ScreenPoint(), nullptr, eOriginPositionType::Center));
    addChild(backdrop, kWindowZOrder);
    m_miniMapLayer->setLocalZOrder(kMapViewZOrder);
    engine::Node* miniMap = m_miniMapLayer;
    const auto close = [backdrop, miniMap]() {
        miniMap->setLocalZOrder(kMiniMapZOrder);
        backdrop->removeFromParent();
    };
    ListenToEveryTouch(backdrop, [close](engine::Touch*) { close(); });
    ListenToEveryKey(backdrop, [close](const engine::KeyPress& press) {
        if (IsBackKey(press.key) || press.key == engine::Key::M) {
            close();
        }
    });
}

WItemCommandMenu* InGameScene::onFootButtonClicked() {
    Actor* player = m_gameManager->GetActor(0);
    Map* map = m_gameManager->GetMapInstance();
    tMapItemData lying;
    tItemObjectData item;
    tItemData kind;
    if (!player || !map || !map->GetItem(lying, player->GetCurrentIndex()) ||
        !m_gameManager->GetItem(item, lying.uuid) ||
        !GameInstance::getInstance()->FindItemDataById(kind, item.itemId)) {
        return nullptr;
    }
    WItemCommandMenu* menu = WItemCommandMenu::create();
    menu->setAnchorPoint(engine::ScreenPoint(0.5f, 0.0f));
    menu->UpdateScores(kind.CommandIds, kFootExcludedCommands);
    menu->setPosition(
        CalcPosition(engine::ScreenPoint(-82.0f, 118.0f), nullptr, eOriginPositionType::BottomRight));
    const tUUID uuid = lying.uuid;
    m_subscriptions += menu->CommandEvent.Subscribe([this, uuid](std::string command) {
        m_gameManager->ExecItemCommandRequestedEvent(0, uuid, command);
    });
    addChild(menu, kCommandMenuZOrder);
    return menu;
}

// The first darts the player carries are thrown; without darts nothing happens.
void InGameScene::onShortcutButtonClicked() {
    Actor* player = m_gameManager->GetActor(0);
    if (!player) {
        return;
    }
    std::vector<tUUID> carried;
    player->GetAllItemIds(carried);
    for (const tUUID& uuid : carried) {
        tItemObjectData item;
        if (m_gameManager->GetItem(item, uuid) && item.itemId == kDartsId) {
            m_gameManager->ExecItemCommandRequestedEvent(0, uuid, "THROW");
            return;
        }
    }
}

void InGameScene::onOptionButtonClicked() {
    WOptionWindow* window = WOptionWindow::create();
    m_subscriptions += window->LicenseEvent.Subscribe([this]() { onLicenseButtonClicked(); });
    // The options are opened from the drawer, which slides shut under the ending's darkening.
    m_subscriptions += window->GiveupEvent.Subscribe([this]() {
        if (m_inventory) {
            m_inventory->requestClose([]() {});
        }
        createOutro("GAME OVER");
    });
    addChild(window, kWindowZOrder);
}

void InGameScene::onLicenseButtonClicked() {
    addChild(WLicenseWindow::create(), kWindowZOrder);
}
