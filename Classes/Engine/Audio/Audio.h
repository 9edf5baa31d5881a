#pragma once

#include <memory>
#include <string>

namespace engine {

// Background music and sound effects. Paths are resolved through Assets.
class Audio {
public:
    virtual ~Audio() = default;

    virtual void preloadMusic(const std::string& path) = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    // Stops the music; with `releaseData` the decoded data is freed as well.
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // 0 (silent) to 1 (full); values outside are clamped.
    virtual void setMusicVolume(float volume) = 0;
    virtual float getMusicVolume() const = 0;
    virtual bool isMusicPlaying() const = 0;

    virtual void preloadEffect(const std::string& path) = 0;
    // Returns an id for the playing effect (0 when nothing plays).
    virtual unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    virtual void stopAllEffects() = 0;
};

// A volume or gain as the back ends take it: values outside 0..1 are clamped, NaN is silence.
inline float clampVolume(float value) {
    return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
}

// A pan from -1 (left) to 1 (right); beyond is clamped, NaN is the middle.
inline float clampPan(float value) {
    return value > -1.0f ? (value < 1.0f ? value : 1.0f) : (value <= -1.0f ? -1.0f : 0.0f);
}

// The audio back end in use; a NullAudio until the platform installs another.
Audio& audio();
void setAudio(std::unique_ptr<Audio> backend);

} // namespace engine
