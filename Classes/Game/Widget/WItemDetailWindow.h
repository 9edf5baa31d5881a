#pragma once

#include "Engine/Scene/Node.h"

#include <string>

// An item's icon, name and description on a small window (514 × 135 points, anchored at its
// centre); any touch closes it, and nothing below it hears that touch. The in-game scene opens it
// for the "DETAIL" command and fills it with SetScores.
class WItemDetailWindow : public engine::Node {
public:
    static WItemDetailWindow* create();
    bool init() override;

    // Shows the item kind's icon, name and description; a kind (or its type) the tables do not know
    // leaves only the background, with one log line.
    void SetScores(const std::string& itemId);

protected:
    ~WItemDetailWindow() override = default;

private:
    void initializeLayout();
    void initializeTouchEvent();
};
