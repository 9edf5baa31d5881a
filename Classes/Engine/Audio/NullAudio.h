#pragma once

#include "Engine/Audio/Audio.h"

#include <string>
#include <vector>

namespace engine {

// Plays nothing and records every call, in order, so that tests can see what the game asked for;
// the program's silent stand-in (headless, or no sound device) keeps no calls, or its memory would
// grow with every sound of a long run.
// Music state (playing, paused, volume) is kept as a real back end would keep it: the volume is
// clamped to 0..1 (NaN is ignored) while the call records the value that was asked for.
class NullAudio : public Audio {
public:
    struct Call {
        std::string operation; // the member function's name, e.g. "playMusic"
        std::string path;      // empty for calls without a path
        bool loop = false;
        float value = 0.0f; // volume for setMusicVolume, gain for playEffect, 1 for stopMusic(true)
    };

    explicit NullAudio(bool keepCalls = true) : keepCalls_(keepCalls) {}

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    float getMusicVolume() const override { return volume_; }
    bool isMusicPlaying() const override { return playing_ && !paused_; }

    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void unloadEffect(const std::string& path) override;
    void stopAllEffects() override;

    // The music last played; emptied when it is stopped with its data released.
    const std::string& currentMusic() const { return music_; }
    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // How many recorded calls have this operation (and this path, when one is given).
    int count(const std::string& operation, const std::string& path = std::string()) const;

private:
    void record(const char* operation, const std::string& path = std::string(), bool loop = false,
                float value = 0.0f);

    bool keepCalls_;
    std::vector<Call> calls_;
    std::string music_;
    bool playing_ = false;
    bool paused_ = false;
    float volume_ = 1.0f;
    unsigned nextEffectId_ = 1;
};

} // namespace engine
