#pragma once

#include "Engine/Action/Action.h"
#include "Engine/Core/Types.h"

namespace engine {

// Moves the node by a vector over the duration. Changes made to the position by anyone else while
// it runs are kept (two moves at once add up), and the node ends exactly `delta` away from where the
// action alone would have put it.
class MoveBy : public IntervalAction {
public:
    static MoveBy* create(float duration, const ScreenPoint& delta);
    bool init(float duration, const ScreenPoint& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;

protected:
    ScreenPoint delta_;
    ScreenPoint start_;
    ScreenPoint previous_;
    bool additive_ = true;
};

// Moves the node to a point over the duration (from wherever it is when the action starts); it ends
// exactly there whatever else moved the node meanwhile.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const ScreenPoint& destination);
    bool init(float duration, const ScreenPoint& destination);

    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;

private:
    ScreenPoint destination_;
};

} // namespace engine
