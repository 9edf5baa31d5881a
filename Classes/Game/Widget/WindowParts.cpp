/*
 * Builds the stretched panels and row buttons of the windows and the dark layer behind them.
 * LayOutWindow sizes the window node before it places the panel, because the panel's position is
 * worked out from that node.
 */
#include "Game/Widget/WindowParts.h"

#include "Engine/Scene/NineSliceSprite.h"
#include "Game/GameFunctions.h"

namespace {

// The part of the image that stretches: 2 × 2 from (31, 31). The 31 to its left keep their width
// at any panel size, which keeps the corners undistorted.
const engine::Rect kPanelCentre(31.0f, 31.0f, 2.0f, 2.0f);
const engine::Rect kButtonCentre(49.0f, 48.0f, 1.0f, 2.0f);
// Out of 255: about 70% black, so the dungeon stays dimly visible.
constexpr uint8_t kBackdropOpacity = 178;

} // namespace

engine::NineSliceSprite* CreateWindowPanel(const engine::Size& size) {
    engine::NineSliceSprite* panel =
        engine::NineSliceSprite::createWithSpriteFrameName("ItemDetailWindowBG.png", kPanelCentre);
    panel->setContentSize(size);
    return panel;
}

engine::NineSliceSprite* LayOutWindow(engine::Node& window, const engine::Size& size, int z) {
    window.setContentSize(size);
    window.setAnchorPoint(engine::ScreenPoint(0.5f, 0.5f));
    window.setPosition(CalcPosition(engine::ScreenPoint(), nullptr, eOriginPositionType::Center));
    engine::NineSliceSprite* panel = CreateWindowPanel(size);
    panel->setPosition(CalcPosition(engine::ScreenPoint(), &window, eOriginPositionType::Center));
    window.addChild(panel, z);
    return panel;
}

engine::NineSliceSprite* CreateRowButton(const std::string& frameName, const engine::Size& size) {
    engine::NineSliceSprite* button =
        engine::NineSliceSprite::createWithSpriteFrameName(frameName, kButtonCentre);
    button->setContentSize(size);
    return button;
}

engine::Sprite* CreateBackdrop(const engine::ScreenPoint& centre) {
    engine::Sprite* backdrop = CreateBorder(GetVisibleSize(), engine::Color3B(0, 0, 0));
    backdrop->setOpacity(kBackdropOpacity);
    backdrop->setPosition(centre);
    return backdrop;
}
