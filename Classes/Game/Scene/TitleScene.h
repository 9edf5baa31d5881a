#pragma once

#include "Engine/Scene/Label.h"
#include "Engine/Scene/Node.h"
#include "Engine/Scene/Scene.h"
#include "Game/TDelegate.h"

#include <memory>

struct tSavedRun;

// The title: the game's name over teal, the configured texts and the title music. A touch plays
// the start sound and starts a new run: the music and the screen fade out and the dungeon begins.
// With a saved run in the data folder the message invites to go on with it, and the touch resumes
// that run instead.
class TitleScene : public engine::Node {
public:
    static engine::Scene* createScene();
    static TitleScene* create();
    bool init() override;
    // The title music starts from its beginning, rising from silence; leaving stops it.
    void onEnter() override;
    void onExit() override;

    // Fades out to a new run; only the first call does anything.
    void requestFadeOut();
    bool isFadingOut() const { return m_isFadingOut; }
    engine::Label* getMessageLabel() const { return m_messageLabel; }
    bool offersSavedRun() const { return m_savedRun != nullptr; }

    static constexpr const char* kMusic = "Sound/BGM/title.mp3";
    static constexpr const char* kStartSound = "Sound/SE/Title/PressStart.mp3";
    static constexpr const char* kContinueMessage = "タップしてつづきから";

protected:
    ~TitleScene() override = default;

private:
    void initializeLayout();
    void initializeAnimation();
    void initializeTouchEvent();
    engine::Label* addText(const std::string& text, float size, const engine::ScreenPoint& offset,
                           bool middleRight);

    engine::Label* m_messageLabel = nullptr; // child of the title
    bool m_isFadingOut = false;
    std::shared_ptr<const tSavedRun> m_savedRun; // read when the title is made; null for a new game
    TSubscriptions m_subscriptions;              // the faders'
};
