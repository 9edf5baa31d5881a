#pragma once

#include "Engine/Scene/Node.h"
#include "Game/TDelegate.h"

#include <string>

namespace engine {
class Label;
class Sprite;
} // namespace engine

// The ending, over the whole screen: it darkens the dungeon, slides in the title ("GAME OVER" or
// "GAME CLEAR", given by the caller) and the closing text of "InGame/FinishText" below it. Until
// that has finished it claims every touch and ignores it; from then on every touch end raises
// TouchedEvent. It does not remove itself: the caller fades the screen out over it.
class WInGameOutro : public engine::Node {
public:
    static WInGameOutro* create(const std::string& title);
    bool init(const std::string& title);

    // The player touched the finished ending.
    TDelegate<void()> TouchedEvent;

    engine::Sprite* getBackdrop() const { return m_backdrop; }
    engine::Label* getTitleLabel() const { return m_titleLabel; }
    engine::Label* getFinishTextLabel() const { return m_finishTextLabel; }
    // The title and the closing text have arrived: touches now raise the event.
    bool isReady() const { return m_ready; }

protected:
    ~WInGameOutro() override = default;

private:
    void initializeLayout(const std::string& title);
    void initializeAnimation();
    void initializeTouchEvent();

    // Children of the backdrop, which is the view's child.
    engine::Sprite* m_backdrop = nullptr;
    engine::Label* m_titleLabel = nullptr;
    engine::Label* m_finishTextLabel = nullptr;
    bool m_ready = false;
};
