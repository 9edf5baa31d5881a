#pragma once

#include "Engine/Scene/Node.h"
#include "Game/tUUID.h"

#include <string>

namespace engine {
class Label;
class Sprite;
} // namespace engine

// One row of the inventory list (140 × 200 points, anchored at its centre): the frame, the item's
// icon, its name and, for kinds that show it, its amount. The frame shows when the item is worn.
class WInventoryListItem : public engine::Node {
public:
    static WInventoryListItem* create();
    bool init() override;

    // Shows the live item, or nothing when there is none (an empty slot).
    void UpdateScores(const tUUID& item);
    // Shows an item of that kind and amount. A kind (or its type) the tables do not know leaves the
    // row blank, with one log line for as long as the row is given that kind.
    void SetScores(const std::string& itemId, int amount);
    void SetSelect(bool selected);
    // Blank, and showing no item.
    void clearScores();
    // The empty identifier when the row shows no item.
    const tUUID& getUUID() const { return m_uuid; }

    engine::Sprite* getFrameSprite() const { return m_frameSprite; }
    engine::Label* getNameLabel() const { return m_nameLabel; }

protected:
    ~WInventoryListItem() override = default;

private:
    void initializeLayout();
    // Blank, but keeps the item shown, so that the worn frame can still be told.
    void clearContent();
    void addAmount(const std::string& operatorText, int amount);

    engine::Sprite* m_frameSprite = nullptr; // children of the row
    engine::Label* m_nameLabel = nullptr;
    tUUID m_uuid;
    std::string m_reportedItemId; // the unknown kind last logged
};
