#pragma once

#include "Engine/Core/Types.h"
#include "Engine/Scene/Node.h"
#include "Game/TDelegate.h"

// A full-screen rectangle of one colour that fades from one opacity to another, then raises
// FadeFinishedEvent once and removes itself. While it exists it swallows every touch, so nothing
// below reacts during a change of screen.
class Fader : public engine::Node {
public:
    // Opacities are fractions, 0 (transparent) to 1 (opaque); values outside are held at the ends.
    static Fader* create(float duration, float fromOpacity, float toOpacity, const engine::Color3B& colour);
    bool init(float duration, float fromOpacity, float toOpacity, const engine::Color3B& colour);

    TDelegate<void()> FadeFinishedEvent;

    engine::Node* getRectangle() const { return m_rectangle; }

protected:
    ~Fader() override = default;

private:
    void initializeLayout(float fromOpacity, const engine::Color3B& colour);
    void initializeAnimation(float duration, float toOpacity);
    void initializeTouchEvent();

    engine::Node* m_rectangle = nullptr; // child of the fader
};
