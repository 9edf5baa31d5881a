/*
 * Lays out every inventory slot once as a fixed grid of row widgets on pages set side by side
 * behind a clip, then refills those widgets whenever the player's inventory changes. A touch
 * counts as a tap until it has moved far enough to be a drag; a tap goes through selectRowAt to
 * selectRow, a drag moves the container and ends in settleOnPage. The keyboard joins the same two
 * ends, so both inputs raise the same events. m_currentPage, m_highlighted and the order of m_rows
 * tie the parts together: a slot index means the same place in all of them.
 */
#include "Game/Widget/WInventoryList.h"

#include "Engine/Action/MoveActions.h"
#include "Engine/Core/Log.h"
#include "Engine/Input/Touch.h"
#include "Engine/Scene/ClipNode.h"
#include "Game/GameFunctions.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"
#include "Game/Widget/WInventoryListItem.h"
#include "Game/Widget/WidgetParts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr float kSettleSeconds = 0.2f;
// A touch that moves no further than this stays a tap.
constexpr float kDragStartSquared = 10.0f * 10.0f;
// Of the velocity in points per second, a tenth carries the page beyond the finger.
constexpr float kFlingShare = 0.1f;

} // namespace

WInventoryList* WInventoryList::create() {
    return engine::makeObject<WInventoryList>();
}

// The rows are built before the subscription is made, because onInventoryChanged writes into
// m_rows. The handler captures this, so the subscription must not outlive the list.
bool WInventoryList::init() {
    if (!engine::Node::init()) {
        return false;
    }
    initializeLayout();
    initializeTouchEvent();
    if (GameManager* manager = GetGameManager()) {
        m_subscriptions += manager->InventoryChangedEvent.Subscribe(
            [this](int actorIndex) { onInventoryChanged(actorIndex); });
    } else {
        engine::log("WInventoryList: made outside the in-game scene; its rows never fill");
    }
    return true;
}

void WInventoryList::initializeLayout() {
    setContentSize(m_pageSize);
    setAnchorPoint(engine::ScreenPoint(0.5f, 0.5f));

    m_clip = engine::ClipNode::create();
    m_clip->setContentSize(m_pageSize);
    m_clip->setClipRect(engine::Rect(engine::ScreenPoint(), m_pageSize));
    addChild(m_clip);

    m_container = engine::Node::create();
    // Wide enough for all the pages at once, 1120 × 600 points; turning a page only shifts this
    // node's x, to 0 for page 0 and to -560 for page 1.
    m_container->setContentSize(engine::Size(m_pageSize.width * kPageCount, m_pageSize.height));
    m_clip->addChild(m_container);

    for (int p = 0; p < kPageCount; ++p) {
        engine::Node* page = engine::Node::create();
        page->setContentSize(m_pageSize);
        page->setPosition(CalcPosition(engine::ScreenPoint(m_pageSize.width * static_cast<float>(p), 0.0f),
                                       m_container, eOriginPositionType::BottomLeft));
        m_container->addChild(page);
        for (int row = 0; row < kRowsPerPage; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                WInventoryListItem* item = WInventoryListItem::create();
                // Anchored at its top left corner, so that column and row offsets count from the
                // page's top left; y grows upwards, hence the negative row offset.
                item->setAnchorPoint(engine::ScreenPoint(0.0f, 1.0f));
                const engine::Size size = item->getContentSize();
                item->setPosition(CalcPosition(engine::ScreenPoint(size.width * static_cast<float>(column),
                                                                   -size.height * static_cast<float>(row)),
                                               page, eOriginPositionType::TopLeft));
                page->addChild(item);
                // The nesting page, row, column gives the index its meaning: page * 12 + row * 4 +
                // column. Changing the loop order would break selectRowAt, MoveHighlight and the
                // filling by slot.
                m_rows.push_back(item);
            }
        }
    }
}

void WInventoryList::initializeTouchEvent() {
    // The end handler is passed before the move handler. Both have the same signature, so swapping
    // them would still compile.
    AddSwallowingTouchListener(
        this, [this](engine::Touch* touch) { return onTouchBegan(touch); },
        [this](engine::Touch* touch) { onTouchEnded(touch); },
        [this](engine::Touch* touch) { onTouchMoved(touch); });
}

WInventoryListItem* WInventoryList::GetListItemWidget(int index) const {
    if (index < 0 || index >= static_cast<int>(m_rows.size())) {
        engine::logAssert("GetListItemWidget", "no row %d among %zu", index, m_rows.size());
        return nullptr;
    }
    return m_rows[static_cast<size_t>(index)];
}

void WInventoryList::onInventoryChanged(int actorIndex) {
    // Changes to other actors' inventories are ignored; a null manager or player leaves the rows
    // as they are.
    const GameManager* manager = IsPlayerIndex(actorIndex) ? GetGameManager() : nullptr;
    const Actor* player = manager ? manager->GetActor(actorIndex) : nullptr;
    if (!player) {
        return;
    }
    std::vector<tUUID> slots;
    player->GetAllItemIds(slots);
    // The rows are fixed; slots beyond them are not shown rather than read past the last row.
    if (slots.size() > m_rows.size() && !m_reportedOverflow) {
        engine::log("WInventoryList: the player has %zu slots; the list shows the first %zu", slots.size(),
                    m_rows.size());
        // Logged once in the list's life, not at each change.
        m_reportedOverflow = true;
    }
    const size_t shown = std::min(slots.size(), m_rows.size());
    for (size_t i = 0; i < shown; ++i) {
        m_rows[i]->UpdateScores(slots[i]);
    }
    // UpdateScores has just put the normal or worn frame on the highlighted row, so the selected
    // frame must be set again after the loop.
    if (m_highlighted >= 0) {
        m_rows[static_cast<size_t>(m_highlighted)]->SetSelect(true);
    }
}

bool WInventoryList::onTouchBegan(engine::Touch* touch) {
    m_dragging = false;
    return NodeHitTest(this, touch);
}

// Where the finger has pulled the pages, before any fling: the current page's place plus the drag.
float WInventoryList::pageOffset(const engine::Touch* touch) const {
    // On page 1 with the finger 100 points right of its start: -560 + 100 = -460. The result is
    // not clamped; the callers do that.
    return -m_pageSize.width * static_cast<float>(m_currentPage) +
           (touch->getLocation().x - touch->getStartLocation().x);
}

void WInventoryList::onTouchMoved(engine::Touch* touch) {
    if (!m_dragging) {
        // The distance counts in any direction and must exceed 10 points: a move of (6, 8) gives
        // 100 and is still a tap. The move that crosses the limit only starts the drag; the pages
        // follow from the next one. Once set, the flag holds until the next touch begins, so
        // bringing the finger back does not make it a tap again.
        m_dragging = (touch->getLocation() - touch->getStartLocation()).lengthSquared() > kDragStartSquared;
        return;
    }
    const float leftmost = -m_pageSize.width * static_cast<float>(kPageCount - 1);
    // The place is worked out afresh from the touch's start rather than summed from deltas, so
    // stopping at the first or last page builds up no error.
    m_container->setPosition(engine::ScreenPoint(std::clamp(pageOffset(touch), leftmost, 0.0f), 0.0f));
    m_swipe.AddSampling(touch->getDelta());
}

void WInventoryList::onTouchEnded(engine::Touch* touch) {
    if (!m_dragging) {
        selectRowAt(touch);
        return;
    }
    m_swipe.AddSampling(touch->getDelta());
    const float fling = m_swipe.GetCurrentVelocity().x * kFlingShare;
    // Dragged 200 points left from page 0 and let go at -1000 points per second, the fling adds
    // -100 and the target is -300. The clamp to -560..0 keeps the page worked out below to 0 or 1.
    const float target = std::clamp(fling + pageOffset(touch), -m_pageSize.width, 0.0f);
    // Page 1 exactly when the pages stop at least half a page to the left.
    settleOnPage(std::abs(static_cast<int>((target - m_pageSize.width / 2.0f) / m_pageSize.width)));
}

// Also runs when a drag falls back to the page it started on, so PageChangedEvent can repeat the
// current page. The index must be a valid page, as the highlight's row is derived from it.
void WInventoryList::settleOnPage(int page) {
    m_currentPage = page;
    m_container->runAction(engine::MoveTo::create(
        kSettleSeconds, engine::ScreenPoint(-m_pageSize.width * static_cast<float>(m_currentPage), 0.0f)));
    if (m_highlighted >= 0) {
        const int before = m_highlighted;
        // Keeps the place within the page: slot 5 becomes 5 + 12 = 17 on page 1.
        m_highlighted = m_highlighted % kItemsPerPage + m_currentPage * kItemsPerPage;
        placeHighlight(before);
    }
    PageChangedEvent(m_currentPage);
}

void WInventoryList::selectRowAt(const engine::Touch* touch) {
    // The finger must also be lifted inside the list for the tap to count.
    if (!NodeHitTest(this, touch)) {
        return;
    }
    // Taken in the list's own space, not the container's, so x and y name a place on the visible
    // page and m_currentPage is added afterwards.
    const engine::ScreenPoint local = convertToNodeSpace(touch->getLocation());
    const engine::Size rowSize = m_rows.front()->getContentSize();
    // y counts from the bottom but rows from the top. On page 1 a tap at (300, 250) gives row 2 -
    // 1 = 1 and column 2, so index 2 + (3 + 1) * 4 = 18.
    const int row = kRowsPerPage - 1 - static_cast<int>(std::floor(local.y / rowSize.height));
    const int column = static_cast<int>(std::floor(local.x / rowSize.width));
    // A point exactly on the top or right edge would give row -1 or column 4, which belongs to no
    // row.
    if (row < 0 || row >= kRowsPerPage || column < 0 || column >= kColumns) {
        return;
    }
    selectRow(column + (m_currentPage * kRowsPerPage + row) * kColumns);
}

void WInventoryList::selectRow(int index) {
    const tUUID item = m_rows[static_cast<size_t>(index)]->getUUID();
    // Judged by the stored identifier, not by what is drawn: a row left blank because the tables
    // lack its kind still has one and raises the event.
    if (item == tUUID()) {
        return;
    }
    if (const GameManager* manager = GetGameManager()) {
        manager->PlaySE(eSEType::PressOK);
    }
    ItemSelectedEvent(index, item);
}

// --- The keyboard's highlight ---

void WInventoryList::MoveHighlight(int across, int down) {
    const int before = m_highlighted;
    if (m_highlighted < 0) {
        m_highlighted = m_currentPage * kItemsPerPage;
    } else {
        const int slot = m_highlighted % kItemsPerPage;
        // Column and row are clamped separately, so a step right from slot 3 stays in slot 3
        // instead of wrapping to slot 4. From slot 5, one across and one down gives column 2, row
        // 2, slot 10.
        const int column = std::clamp(slot % kColumns + across, 0, kColumns - 1);
        const int row = std::clamp(slot / kColumns + down, 0, kRowsPerPage - 1);
        m_highlighted = m_currentPage * kItemsPerPage + row * kColumns + column;
    }
    placeHighlight(before);
}

void WInventoryList::TurnPage(int delta) {
    const int page = std::clamp(m_currentPage + delta, 0, kPageCount - 1);
    // At the first or last page the request is dropped: no animation and no PageChangedEvent.
    if (page != m_currentPage) {
        settleOnPage(page);
    }
}

void WInventoryList::SelectHighlighted() {
    if (m_highlighted >= 0) {
        selectRow(m_highlighted);
    }
}

// The highlighted row shows the selected frame; the one it leaves shows its item again (worn or
// not).
void WInventoryList::placeHighlight(int before) {
    if (before >= 0) {
        WInventoryListItem* left = m_rows[static_cast<size_t>(before)];
        left->UpdateScores(left->getUUID());
    }
    // Set last, so that the selected frame wins when the slot left and the slot entered are the
    // same, as at an edge.
    m_rows[static_cast<size_t>(m_highlighted)]->SetSelect(true);
}
