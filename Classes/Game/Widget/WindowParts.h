#pragma once

#include "Engine/Core/Types.h"
#include "Game/Widget/WidgetParts.h"

#include <functional>
#include <string>

namespace engine {
class Label;
class NineSliceSprite;
class Node;
class Sprite;
class Touch;
} // namespace engine

// What the windows over the dungeon share beyond every widget's parts (WidgetParts.h): their
// panels, row buttons and backdrops.

// The window panel: "ItemDetailWindowBG.png" stretched to the size.
engine::NineSliceSprite* CreateWindowPanel(const engine::Size& size);
// Makes the node a window of that size, anchored at its centre at the centre of the visible area,
// and adds its panel at its centre at z-order z; returns the panel.
engine::NineSliceSprite* LayOutWindow(engine::Node& window, const engine::Size& size, int z = 0);
// A row button of the frame ("ButtonBG_M_Enable.png" or "ButtonBG_M_Disable.png").
engine::NineSliceSprite* CreateRowButton(const std::string& frameName, const engine::Size& size);
// Black over the whole visible area at opacity 178, centred on the point.
engine::Sprite* CreateBackdrop(const engine::ScreenPoint& centre);
