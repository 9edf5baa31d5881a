#pragma once

#include "Engine/Scene/Node.h"

namespace engine {
class ScrollView;
} // namespace engine

// The message history over the dungeon: the last 100 lines, newest at the top, in a list that
// scrolls under the finger and stops at its ends. A release anywhere else closes the window.
class WLogWindow : public engine::Node {
public:
    static WLogWindow* create();
    bool init() override;

    engine::ScrollView* getScrollView() const { return m_scrollView; }

protected:
    ~WLogWindow() override = default;

private:
    void initializeLayout();
    void initializeTouchEvent();

    engine::ScrollView* m_scrollView = nullptr; // a child of the panel
};
