#pragma once

#include "Engine/Audio/Audio.h"

#include <functional>
#include <memory>

namespace engine {

// Opens the sound device only when the game first loads or plays a sound, so that the first frame
// never waits for it: SDL's opening takes up to a tenth of a second where no sound card answers,
// and an opened device holds the process at exit while its buffer drains. Until then there is
// nothing to stop, pause or resume, no music plays and the volume is full, as on a device just
// opened. An opener that gives nothing (no device) is not asked again: the game plays on silently.
class LazyAudio : public Audio {
public:
    using Opener = std::function<std::unique_ptr<Audio>()>;

    explicit LazyAudio(Opener opener);

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    float getMusicVolume() const override;
    bool isMusicPlaying() const override;

    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void unloadEffect(const std::string& path) override;
    void stopAllEffects() override;

private:
    // The back end, opened on the first call that needs one.
    Audio& opened();

    Opener opener_;
    std::unique_ptr<Audio> backend_; // null until the first sound is asked for
};

} // namespace engine
