#pragma once

#include "Engine/Scene/Node.h"
#include "Game/TDelegate.h"
#include "Game/Widget/SwipeController.h"
#include "Game/tUUID.h"

#include <vector>

namespace engine {
class ClipNode;
class Touch;
} // namespace engine
class WInventoryListItem;

// The player's carried items as two pages of twelve rows (three rows of four), of which one shows
// at a time (560 × 600 points, anchored at its centre). A horizontal drag turns the page, further
// when let go with speed; a tap on a row that shows an item raises ItemSelectedEvent. Row i shows
// inventory slot i: page i / 12, row (i mod 12) / 4 from the top, column i mod 4 from the left. The
// rows follow the game manager's InventoryChangedEvent for the player.
class WInventoryList : public engine::Node {
public:
    static constexpr int kPageCount = 2;
    static constexpr int kRowsPerPage = 3;
    static constexpr int kColumns = 4;
    static constexpr int kItemsPerPage = kRowsPerPage * kColumns;
    static constexpr int kRowCount = kPageCount * kItemsPerPage;

    static WInventoryList* create();
    bool init() override;

    // (slot index, item) of a tapped row that shows an item.
    TDelegate<void(int, tUUID)> ItemSelectedEvent;
    // The page the list settles on after a drag (0 or 1).
    TDelegate<void(int)> PageChangedEvent;

    // Null (with an assertion line) outside 0 to 23.
    WInventoryListItem* GetListItemWidget(int index) const;
    int getCurrentPage() const { return m_currentPage; }
    engine::Node* getContainer() const { return m_container; }

    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);

protected:
    ~WInventoryList() override = default;

private:
    void initializeLayout();
    void initializeTouchEvent();
    void onInventoryChanged(int actorIndex);
    float pageOffset(const engine::Touch* touch) const;
    void selectRowAt(const engine::Touch* touch);

    engine::Size m_pageSize{560.0f, 600.0f};
    int m_currentPage = 0;
    std::vector<WInventoryListItem*> m_rows; // children of the pages, in slot order
    engine::Node* m_container = nullptr;     // every page side by side, in the clip
    engine::ClipNode* m_clip = nullptr;
    SwipeController m_swipe;
    bool m_dragging = false;
    bool m_reportedOverflow = false; // an inventory larger than the rows was logged
    TSubscriptions m_subscriptions;
};
