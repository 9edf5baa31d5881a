#pragma once

#include "Engine/Audio/Audio.h"

#include <string>
#include <unordered_set>

namespace engine {

// Music and effects through the browser's Web Audio (web_audio.js), which decodes the MP3 files
// itself. Sounds are read from the packed files and decoded on first use, then kept until unloaded.
// Browsers let a page make sound only after the player's first tap: until then everything is
// decoded and started silently, and the music is heard from that tap on. A hidden page is silent.
class WebAudio : public Audio {
public:
    WebAudio();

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

private:
    // The packed file's path; empty, logged once per path, when the game has no such sound.
    std::string locate(const std::string& path, const char* what);

    std::unordered_set<std::string> reported_;
    float volume_ = 1.0f;
    bool playing_ = false;
    bool paused_ = false;
};

} // namespace engine
