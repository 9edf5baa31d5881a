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

    // --- The keyboard's highlight ---
    // Moves the highlight that many slots across and down within the page (it stops at the edges);
    // the first move shows it on the page's first slot.
    void MoveHighlight(int across, int down);
    // Shows the page before (-1) or after (+1), the highlight on the same place of it.
    void TurnPage(int delta);
    // Raises ItemSelectedEvent for the highlighted slot when it shows an item.
    void SelectHighlighted();
    // -1 while no highlight shows.
    int getHighlightedIndex() const { return m_highlighted; }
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
    void selectRow(int index);
    void settleOnPage(int page);
    void placeHighlight(int before);

    engine::Size m_pageSize{560.0f, 600.0f};
    int m_currentPage = 0;
    std::vector<WInventoryListItem*> m_rows; // children of the pages, in slot order
    engine::Node* m_container = nullptr;     // every page side by side, in the clip
    engine::ClipNode* m_clip = nullptr;
    SwipeController m_swipe;
    bool m_dragging = false;
    bool m_reportedOverflow = false; // an inventory larger than the rows was logged
    int m_highlighted = -1;
    TSubscriptions m_subscriptions;
};
