/*
 * Stands in for a sound device by logging calls through record() and updating a little state.
 * Play, stop, pause and resume set playing_ and paused_, from which isMusicPlaying() is worked
 * out; count() searches the log, so it gives 0 when calls are not kept.
 */
#include "Engine/Audio/NullAudio.h"

#include <algorithm>
#include <cmath>

namespace engine {

void NullAudio::record(const char* operation, const std::string& path, bool loop, float value) {
    if (keepCalls_) {
        calls_.push_back(Call{operation, path, loop, value});
    }
}

void NullAudio::preloadMusic(const std::string& path) {
    record("preloadMusic", path);
}

void NullAudio::playMusic(const std::string& path, bool loop) {
    record("playMusic", path, loop);
    music_ = path;
    // An empty path replaces the current music but plays nothing.
    playing_ = !path.empty();
    paused_ = false;
}

void NullAudio::stopMusic(bool releaseData) {
    record("stopMusic", "", false, releaseData ? 1.0f : 0.0f);
    playing_ = false;
    paused_ = false;
    if (releaseData) {
        music_.clear();
    }
}

void NullAudio::pauseMusic() {
    record("pauseMusic");
    // Pausing while nothing plays leaves no pause behind.
    paused_ = playing_;
}

void NullAudio::resumeMusic() {
    record("resumeMusic");
    paused_ = false;
}

void NullAudio::setMusicVolume(float volume) {
    record("setMusicVolume", "", false, volume);
    // std::clamp would let NaN through into volume_.
    if (!std::isnan(volume)) {
        volume_ = std::clamp(volume, 0.0f, 1.0f);
    }
}

void NullAudio::preloadEffect(const std::string& path) {
    record("preloadEffect", path);
}

unsigned NullAudio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    (void)pitch;
    (void)pan;
    record("playEffect", path, loop, gain);
    if (path.empty()) {
        return 0;
    }
    const unsigned id = nextEffectId_;
    // Wraps from the largest value to 1, because 0 means that nothing plays.
    nextEffectId_ = nextEffectId_ == ~0u ? 1 : nextEffectId_ + 1;
    return id;
}

void NullAudio::unloadEffect(const std::string& path) {
    record("unloadEffect", path);
}

void NullAudio::stopAllEffects() {
    record("stopAllEffects");
}

int NullAudio::count(const std::string& operation, const std::string& path) const {
    // An empty path matches calls with any path.
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& call) {
        return call.operation == operation && (path.empty() || call.path == path);
    }));
}

} // namespace engine
