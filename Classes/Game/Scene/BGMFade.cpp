/*
 * Each update sets the music volume the subclass works out for t, and stopping a running ramp
 * applies that subclass's end state.
 */
#include "Game/Scene/BGMFade.h"

#include "Engine/Audio/Audio.h"

void BGMFade::update(float t) {
    engine::audio().setMusicVolume(volumeAt(t));
}

void BGMFade::stop() {
    // Without this check, stopping a ramp that is not running would still force its end volume or,
    // for a fade-out, stop the music.
    if (!isRunning()) {
        return;
    }
    engine::IntervalAction::stop();
    finish();
}

BGMFadeIn* BGMFadeIn::create(float duration) {
    return engine::makeObject<BGMFadeIn>(duration);
}

bool BGMFadeIn::init(float duration) {
    setDuration(duration);
    return true;
}

BGMFadeIn* BGMFadeIn::clone() const {
    return BGMFadeIn::create(getDuration());
}

void BGMFadeIn::finish() const {
    engine::audio().setMusicVolume(1.0f);
}

BGMFadeOut* BGMFadeOut::create(float duration) {
    return engine::makeObject<BGMFadeOut>(duration);
}

bool BGMFadeOut::init(float duration) {
    setDuration(duration);
    return true;
}

BGMFadeOut* BGMFadeOut::clone() const {
    return BGMFadeOut::create(getDuration());
}

void BGMFadeOut::finish() const {
    engine::audio().setMusicVolume(0.0f);
    engine::audio().stopMusic(true);
}
