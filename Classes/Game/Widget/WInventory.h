#pragma once

#include "Engine/Input/Key.h"
#include "Engine/Scene/Node.h"
#include "Game/TDelegate.h"
#include "Game/Widget/SwipeController.h"
#include "Game/tUUID.h"

#include <functional>
#include <string>

namespace engine {
class Label;
class Touch;
} // namespace engine
class WInventoryList;

// The inventory drawer. Closed, it lies off the right edge of the visible area with only its tab
// (the left 64 points) on screen; dragging the tab to the left opens it over the whole screen, and
// dragging the open panel to the right closes it. Let go past the middle, or with speed, it settles
// open or closed in 0.2 seconds. Open, it shows the carried items (WInventoryList), the page, and
// the player-info and options buttons; a tapped item opens its command menu beside the row, and the
// chosen command goes to the game manager's ExecItemCommandRequestedEvent as (0, item, command):
// "DETAIL" at once with the drawer left open, any other once the drawer has closed.
//
// On the keyboard I (the pad's Y) opens and closes it. Open, it takes every key and the stick: the
// direction keys (the d-pad) move a highlight over the slots, Page Up / Page Down (the shoulders)
// turn the page, Enter (A) opens the highlighted item's menu, O the options, Esc (B) closes it.
class WInventory : public engine::Node {
public:
    static WInventory* create();
    bool init() override;

    // The player-info button was tapped (nothing is bound to it yet).
    TDelegate<void()> PlayerInfoEvent;
    // The options button was tapped; the in-game scene opens the options window.
    TDelegate<void()> OptionsEvent;

    // Opens the command menu of the item in that row (bound to the list's ItemSelectedEvent).
    void onItemSelected(int index, tUUID item);
    // Slides the drawer shut, then calls `then`.
    void requestClose(std::function<void()> then);
    // Slides the drawer open.
    void open();

    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);

    bool isClosed() const { return m_closed; }
    engine::Node* getPanel() const { return m_panel; }
    engine::Node* getTab() const { return m_tab; }
    WInventoryList* getList() const { return m_list; }
    engine::Node* getOptionButton() const { return m_optionButton; }
    engine::Node* getPlayerInfoButton() const { return m_playerInfoButton; }
    engine::Label* getPageLabel() const { return m_pageLabel; }

protected:
    ~WInventory() override = default;

private:
    void initializeLayout();
    void initializeTouchEvent();
    void initializeKeyEvent();
    bool onKeyPressed(const engine::KeyPress& press);
    void onOptionButtonTapped();
    void addTitle();
    void addList();
    engine::Node* addButton(const std::string& caption, const engine::ScreenPoint& offset,
                            float captionOffset, const std::string& iconFrame, float iconOffset);
    // 0 open, the visible width closed.
    engine::ScreenPoint positionAt(float offset) const;
    void placeAt(float offset);
    // The drawer's offset the finger asks for, before any fling.
    float draggedOffset(const engine::Touch* touch) const;
    void onCommandChosen(const tUUID& item, const std::string& command);

    bool m_closed = true;
    engine::Node* m_panel = nullptr; // children of the drawer, or of the panel below it
    engine::Node* m_tab = nullptr;
    WInventoryList* m_list = nullptr;
    engine::Node* m_optionButton = nullptr;
    engine::Node* m_playerInfoButton = nullptr;
    engine::Label* m_pageLabel = nullptr;
    bool m_tapMode = true;         // the current touch may still be a tap
    bool m_selectingByKey = false; // Enter is asking the list for the highlighted item
    SwipeController m_swipe;
    TSubscriptions m_subscriptions;
    TSubscription m_menuCommand; // the open command menu's choice
};
