#pragma once

#include "Engine/Scene/Node.h"
#include "Game/TDelegate.h"

namespace engine {
class FiniteTimeAction;
class Label;
class Sprite;
} // namespace engine

// The floor transition, over the whole screen: it darkens the screen, raises MoveFloorEvent once
// while it is black, shows the staircase with a small figure climbing it and the number of the floor
// being entered, clears and fades out, then removes itself. It cannot be skipped: it claims every
// touch for as long as it exists. The caller binds the event before adding the view to the scene.
class WMoveFloorView : public engine::Node {
public:
    // isFirst: the view that opens the dungeon screen, which starts black instead of fading to it.
    static WMoveFloorView* create(int floor, bool isFirst);
    bool init(int floor, bool isFirst);

    // The screen is black: the next floor is built now, behind it.
    TDelegate<void()> MoveFloorEvent;

    // One walking cycle of the figure up the staircase: ten steps of stepSecond seconds each, every
    // step a frame of the walk and a place on the stairs. Runs on the figure (getCharactor()).
    engine::FiniteTimeAction* createCharactorAnimation(float stepSecond) const;

    engine::Sprite* getBackdrop() const { return m_backdrop; }
    engine::Sprite* getCharactor() const { return m_charactor; }
    engine::Sprite* getStairs() const { return m_stairs; }
    engine::Label* getFloorLabel() const { return m_floorLabel; }

protected:
    ~WMoveFloorView() override = default;

private:
    void initializeLayout(int floor, bool isFirst);
    void initializeAnimation(bool isFirst);
    void initializeTouchEvent();

    // Children of the view: the backdrop holds the staircase and the label, the staircase the figure.
    engine::Sprite* m_backdrop = nullptr;
    engine::Sprite* m_charactor = nullptr;
    engine::Sprite* m_stairs = nullptr;
    engine::Label* m_floorLabel = nullptr;
};
