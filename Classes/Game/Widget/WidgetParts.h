#pragma once

#include "Engine/Core/Types.h"
#include "Game/GameFunctions.h"

#include <string>

namespace engine {
class Label;
class Node;
class Sprite;
} // namespace engine

// Pieces the dungeon screen's strips are built from.

// Every text of the in-game interface is set in this font.
constexpr const char* kInterfaceFontFile = "fonts/mplus-2p-regular.ttf";

// A text of the interface in its font, white unless a colour is given.
engine::Label* CreateInterfaceLabel(const std::string& text, float fontSize,
                                    const engine::Color3B& color = engine::Color3B::white());

// A button image from the in-game sprite sheets, centred on the parent's corner or edge `origin`
// plus offset, added to the parent at z-order z.
engine::Sprite* AddButton(engine::Node* parent, const std::string& frameName, eOriginPositionType origin,
                          const engine::ScreenPoint& offset, int z = 0);

// Adds the child (a caption or an icon) to the parent, centred on the parent's centre plus offset.
void AddAtCentre(engine::Node* parent, engine::Node* child,
                 const engine::ScreenPoint& offset = engine::ScreenPoint());

// The confirm sound of a button press that does something; silent outside the in-game scene.
void PlayConfirmSound();
