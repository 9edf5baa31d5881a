#pragma once

#include "Engine/Scene/Node.h"
#include "Engine/Scene/Scene.h"
#include "Game/TDelegate.h"

// The first screen, and the one the game returns to after an ending: the splash image on white,
// up from black, held for three seconds or until touched, then down to black and on to the title.
// It plays no music.
class SplashScene : public engine::Node {
public:
    static engine::Scene* createScene();
    static SplashScene* create();
    bool init() override;

    // Fades out to the title; only the first call does anything.
    void requestFadeOut();
    bool isFadingOut() const { return m_isFadingOut; }

    static constexpr float kShowSeconds = 3.0f;

protected:
    ~SplashScene() override = default;

private:
    void initializeLayout();
    void initializeAnimation();
    void initializeTouchEvent();

    bool m_isFadingOut = false;
    TSubscriptions m_subscriptions; // the faders'
};
