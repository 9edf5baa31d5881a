#pragma once

#include "Engine/Scene/Node.h"
#include "Engine/Scene/Sprite.h"
#include "Game/GridFunctions.h"
#include "Game/TDelegate.h"
#include "Game/Vec2i.h"
#include "Game/tUUID.h"

#include <string>

// The node that shows an item lying on the floor (or flying over it) by the small icon of its type.
// The floor map makes one for every item it is given while the floor has a view and takes it away
// with the item; the floor finds its items by the cell under their nodes, so an item that flew is
// found where it landed.
class Item : public engine::Node {
public:
    // A throw flies at most this many cells.
    static constexpr int kThrowRange = 9;
    // getDropDownPosIndex: no free cell near enough to land on.
    static constexpr Vec2i kNoLandingCell{-1, -1};

    // Null (with an assertion line) when the item, its kind or its type is unknown.
    static Item* create(const tUUID& item);
    bool init(const tUUID& item);

    // Raised once when a throw's flight is over, and emptied right after, so that the next throw of
    // the same item starts with no callbacks.
    TDelegate<void()> FlightFinishedEvent;

    using Node::setPosition;
    // Also keeps the current cell under the node, and orders the node by that row: above the floor
    // tiles of its row, below the actors.
    void setPosition(float x, float y) override;
    const Vec2i& GetCurrentPosIndex() const { return currentIndex; }
    const tUUID& getItemUUID() const { return itemUUID; }
    engine::Sprite* getIconSprite() const { return iconSprite; }

    // Plays the cached frame animation on the icon for ever (a dart spinning in flight). An unknown
    // name leaves the icon as it is, with an assertion line.
    void StartAnimation(const std::string& name);
    // Stops the icon's animation and shows the type's icon again.
    void ResetIcon();

    // Flies up to kThrowRange cells in the direction (see the source for the whole flight). The
    // flight runs through the turn loop, which waits for it; FlightFinishedEvent tells its end.
    void Throw(eDirection direction);
    // Where an item that stopped on `origin` comes to rest: the first plain floor cell (no wall, no
    // stairs) without another item, among origin, its six neighbours and the twelve cells two steps
    // away, in a fixed order. Actors do not block. kNoLandingCell when none of the 19 is free.
    Vec2i getDropDownPosIndex(const Vec2i& origin) const;

protected:
    ~Item() override = default;

private:
    bool findIconName(std::string& out) const;
    bool isHit() const;
    // Raises FlightFinishedEvent once, then forgets its callbacks.
    void finishFlight();

    tUUID itemUUID;
    Vec2i currentIndex;
    engine::Sprite* iconSprite = nullptr; // child of the node
};
