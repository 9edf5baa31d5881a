#pragma once

#include "Engine/Core/Types.h"
#include "Engine/Input/Key.h"
#include "Game/GameFunctions.h"

#include <functional>
#include <string>

namespace engine {
class Label;
class Node;
class Sprite;
class Touch;
} // namespace engine

// Pieces every widget of the dungeon screen is built from.

// Every text of the game is set in this font.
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

// A white label in the interface font, centred on the parent's centre plus the offset, added to the
// parent.
engine::Label* AddCentredLabel(engine::Node* parent, const std::string& text, float size,
                               const engine::ScreenPoint& offset = engine::ScreenPoint());

// Makes the node a strip across the whole visible width, `height` points tall, with its point `edge`
// (the top or bottom centre) on the same point of the visible area.
void PlaceStrip(engine::Node* strip, float height, eOriginPositionType edge);

// The widget's one touch listener: it claims (and keeps from the nodes below) the touches `began`
// says yes to, and hands their moves (when `moved` is given) and their release (when `ended` is) on.
void AddSwallowingTouchListener(engine::Node* widget, std::function<bool(engine::Touch*)> began,
                                std::function<void(engine::Touch*)> ended,
                                std::function<void(engine::Touch*)> moved = nullptr);
// A swallowing listener on the node that claims every touch and hands its release on (when
// `onEnded` is given): nothing below the node hears a finger while it exists.
void ListenToEveryTouch(engine::Node* node, std::function<void(engine::Touch*)> onEnded);

// A key listener on the node that takes every key and the pad's stick (and keeps them from the
// nodes below) and hands the key presses on, the system's repeats excepted: no key reaches the
// dungeon while the node exists.
void ListenToEveryKey(engine::Node* node, std::function<void(const engine::KeyPress&)> onPressed);

// Every key for the node (ListenToEveryKey); Esc or the pad's B removes it.
void CloseOnEscape(engine::Node* node);

// The keys that move a highlight over slots, rows or buttons: -1, 0 or +1 to the right (Left, A,
// keypad 4, the pad's left / Right, D, keypad 6, the pad's right) and downwards (Up, W, keypad 8,
// the pad's up / Down, S, keypad 2, the pad's down).
int KeyStepAcross(engine::Key key);
int KeyStepDown(engine::Key key);
// -1 for the page before (Page Up, the pad's left shoulder), +1 for the next (Page Down, the right
// shoulder), else 0.
int KeyPageStep(engine::Key key);
// Enter or the pad's A: do what the highlight is on.
bool IsConfirmKey(engine::Key key);
// Esc or the pad's B: close, go back.
bool IsBackKey(engine::Key key);
// The keyboard's highlight laid over a slot, a row or a button: white, faint enough to read through,
// anchored at its bottom left.
engine::Sprite* CreateKeyHighlight(const engine::Size& size);

// The confirm sound of a button press that does something; silent outside the in-game scene.
void PlayConfirmSound();
