#pragma once

#include "Engine/Audio/Audio.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

// Music and effects through SDL2_mixer: music streams from its file (MP3, Ogg, WAV), effects are
// decoded whole on first use and kept until unloaded.
class SdlMixerAudio : public Audio {
public:
    // Null, with one log line, when no audio device opens (a machine without a sound card): the
    // caller keeps the silent back end and the game plays on.
    static std::unique_ptr<SdlMixerAudio> open();
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    float getMusicVolume() const override { return volume_; }
    bool isMusicPlaying() const override;

    void preloadEffect(const std::string& path) override;
    // SDL_mixer cannot change pitch; it is ignored. `pan` runs from -1 (left) to 1 (right).
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void unloadEffect(const std::string& path) override;
    void stopAllEffects() override;

private:
    SdlMixerAudio() = default;
    _Mix_Music* music(const std::string& path);
    Mix_Chunk* effect(const std::string& path);
    // The cached sound, or the file loaded through `loader`; null, logged once per path, when it
    // is missing or unreadable.
    template <typename Sound, typename Loader>
    Sound* load(std::unordered_map<std::string, Sound*>& cache, const std::string& path, const char* what,
                Loader loader);
    void freeMusic();

    std::unordered_map<std::string, _Mix_Music*> music_;
    std::unordered_map<std::string, Mix_Chunk*> effects_;
    std::unordered_set<std::string> reported_;
    float volume_ = 1.0f;
};

} // namespace engine
