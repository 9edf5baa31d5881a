/*
 * Forwards audio calls to a back end created on demand. Loading, playing and setting the volume go
 * through opened(), which creates it once; the other calls test backend_ and, while it is null, do
 * nothing or answer with a default.
 */
#include "Engine/Audio/LazyAudio.h"

#include "Engine/Audio/NullAudio.h"

#include <utility>

namespace engine {

LazyAudio::LazyAudio(Opener opener) : opener_(std::move(opener)) {}

Audio& LazyAudio::opened() {
    if (!backend_) {
        // An empty std::function throws when called, hence the test. Putting a NullAudio in place
        // of a null result keeps backend_ set, which is what stops the opener from running again.
        backend_ = opener_ ? opener_() : nullptr;
        if (!backend_) {
            backend_ = std::make_unique<NullAudio>(false);
        }
    }
    return *backend_;
}

void LazyAudio::preloadMusic(const std::string& path) {
    opened().preloadMusic(path);
}

void LazyAudio::playMusic(const std::string& path, bool loop) {
    opened().playMusic(path, loop);
}

void LazyAudio::stopMusic(bool releaseData) {
    if (backend_) {
        backend_->stopMusic(releaseData);
    }
}

void LazyAudio::pauseMusic() {
    if (backend_) {
        backend_->pauseMusic();
    }
}

void LazyAudio::resumeMusic() {
    if (backend_) {
        backend_->resumeMusic();
    }
}

void LazyAudio::setMusicVolume(float volume) {
    // The device keeps the volume for the music to come, and clamps it its own way.
    opened().setMusicVolume(volume);
}

float LazyAudio::getMusicVolume() const {
    return backend_ ? backend_->getMusicVolume() : 1.0f;
}

bool LazyAudio::isMusicPlaying() const {
    return backend_ && backend_->isMusicPlaying();
}

void LazyAudio::preloadEffect(const std::string& path) {
    opened().preloadEffect(path);
}

unsigned LazyAudio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    return opened().playEffect(path, loop, pitch, pan, gain);
}

void LazyAudio::unloadEffect(const std::string& path) {
    // No effect can have been loaded before the back end exists, so there is no reason to open it
    // here.
    if (backend_) {
        backend_->unloadEffect(path);
    }
}

void LazyAudio::stopAllEffects() {
    if (backend_) {
        backend_->stopAllEffects();
    }
}

} // namespace engine
