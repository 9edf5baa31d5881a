/*
 * Prepares the world the inventory tests run in and plays a finger's gestures on it as injected
 * touches. Press, move and release each inject one touch and step a frame so the widgets can
 * react; tap and drag are built from them, and makeDrawer drags the drawer open. SetUp has to come
 * before give, which hands items to the player it places, and makeDrawer before rowCentre, which
 * reads the drawer it stores.
 */
#include "game/Widget/InventoryWorld.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Assets/SpriteFrame.h"
#include "Engine/Runtime/Runtime.h"
#include "Game/GameFunctions.h"
#include "Game/GameInstance.h"
#include "Game/Widget/WInventory.h"
#include "Game/Widget/WInventoryList.h"
#include "Game/Widget/WInventoryListItem.h"

namespace inventorytest {

engine::ScreenPoint centreOf(const engine::Node* node) {
    // convertToWorldSpace expects a point in the node's own coordinates, so half the content size
    // is its centre wherever the node sits: (50, 20) for a node of 100 x 40.
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::ScreenPoint(size.width / 2.0f, size.height / 2.0f));
}

void InventoryWorld::SetUp() {
    ActorWorld::SetUp();
    engine::Assets::instance().setSearchPaths({std::string(GLOOMHOLD_FIXTURES) + "/game/inventory",
                                               std::string(GLOOMHOLD_FIXTURES) + "/game/actors",
                                               GLOOMHOLD_RESOURCES});
    GameInstance::DestroyInstance();
    // The sheet's relative paths are looked up through the search paths, so those have to be set
    // first.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("Texture/SpriteSheet/ItemIcons.plist",
                                                                 "Texture/SpriteSheet/ItemIcons.png");
    player = place("Hero", kPlayerCell);
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->getIndex(), 0);
    subscriptions +=
        manager->ExecItemCommandRequestedEvent.Subscribe([this](int actor, tUUID item, std::string command) {
            requestedCommands.push_back(std::to_string(actor) + " " + item() + " " + command);
        });
}

tUUID InventoryWorld::give(const std::string& itemId, int amount) {
    const tUUID item = manager->CreateItem(itemId, amount, 0);
    player->AddItem(item);
    return item;
}

void InventoryWorld::frames(int count) {
    stepFrames(count, kFrame60);
}

void InventoryWorld::press(const engine::ScreenPoint& point) {
    engine::Runtime::instance().injectTouchBegan(point);
    frames(1);
}

void InventoryWorld::moveFinger(const engine::ScreenPoint& point) {
    engine::Runtime::instance().injectTouchMoved(point);
    frames(1);
}

void InventoryWorld::release(const engine::ScreenPoint& point) {
    engine::Runtime::instance().injectTouchEnded(point);
    frames(1);
}

void InventoryWorld::tap(const engine::ScreenPoint& point) {
    press(point);
    release(point);
}

void InventoryWorld::drag(const engine::ScreenPoint& from, const engine::ScreenPoint& to, int steps,
                          int restFrames) {
    press(from);
    // steps must be at least 1, as it divides the distance. From x = 600 to x = 0 in 6 steps, each
    // move is -100: the loop stops at 100 and the last move goes to the end point itself, free of
    // rounding.
    const engine::ScreenPoint step = (to - from) / static_cast<float>(steps);
    for (int i = 1; i < steps; ++i) {
        moveFinger(from + step * static_cast<float>(i));
    }
    // Injected without a frame of its own, so that with restFrames 0 the move and the lift fall in
    // the same frame. With 10, 11 frames pass before the lift.
    engine::Runtime::instance().injectTouchMoved(to);
    if (restFrames > 0) {
        frames(1 + restFrames);
    }
    release(to);
}

WInventory* InventoryWorld::makeDrawer(bool open) {
    inventory = WInventory::create();
    scene->addChild(inventory, 5);
    if (open) {
        const engine::ScreenPoint tab = centreOf(inventory->getTab());
        // The tab is pulled left over three quarters of the screen, and the rest of 10 frames
        // keeps the lift from being a flick.
        drag(tab, tab - engine::ScreenPoint(GetVisibleSize().width * 0.75f, 0.0f), 6, 10);
        settle();
    }
    return inventory;
}

engine::ScreenPoint InventoryWorld::rowCentre(int index) const {
    return centreOf(inventory->getList()->GetListItemWidget(index));
}

} // namespace inventorytest
