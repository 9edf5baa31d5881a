#pragma once

#include "Engine/Core/Types.h"

#include <functional>
#include <string>

namespace engine {
class Label;
class NineSliceSprite;
class Node;
class Sprite;
class Touch;
} // namespace engine

// What the windows over the dungeon share: their font, panels, row buttons, backdrops and the
// confirm sound.

extern const char* const kWindowFont;

// The window panel: "ItemDetailWindowBG.png" stretched to the size.
engine::NineSliceSprite* CreateWindowPanel(const engine::Size& size);
// A row button of the frame ("ButtonBG_M_Enable.png" or "ButtonBG_M_Disable.png").
engine::NineSliceSprite* CreateRowButton(const std::string& frameName, const engine::Size& size);
// Black over the whole visible area at opacity 178, centred on the point.
engine::Sprite* CreateBackdrop(const engine::ScreenPoint& centre);
// A label in the window font, centred on the parent's centre plus the offset, added to the parent.
engine::Label* AddCentredLabel(engine::Node* parent, const std::string& text, float size,
                               const engine::ScreenPoint& offset = engine::ScreenPoint());
// A swallowing listener on the node that claims every touch and hands its release on.
void ListenToEveryTouch(engine::Node* node, std::function<void(engine::Touch*)> onEnded);
// `PressOK` through the game manager; silent outside the in-game scene.
void PlayConfirmSound();
