/*
 * Plays sounds by path on SDL_mixer, whose device and channels are shared by the whole process.
 * open constructs the object only once the device is up, so the other methods can count on it, and
 * the destructor takes everything down again. Music and effects share load, which keeps one sound
 * per path in a cache that owns the pointer; preloading is that lookup with the result unused. The
 * mixer itself holds the playing state, while the object remembers the music volume and the
 * failures already logged.
 */
#include "Engine/Backends/Sdl/SdlMixerAudio.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Backends/Sdl/AlsaMessages.h"
#include "Engine/Core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Expects 0..1, and 0.5 gives 64 of the mixer's 128. A negative result would make SDL_mixer report
// the volume instead of setting it.
int mixerVolume(float unit) {
    return static_cast<int>(std::lround(unit * MIX_MAX_VOLUME));
}

// Values outside 0..1, and NaN, are clamped (NaN to silence).
float clampUnit(float value) {
    // NaN fails the comparison and so takes the 0 branch; testing for `value <= 0.0f` instead
    // would let it through.
    return value > 0.0f ? std::min(value, 1.0f) : 0.0f;
}

} // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::open() {
    silenceAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("Audio: no audio device (%s); the game plays on silently", SDL_GetError());
        return nullptr;
    }
    // Without MP3 support only the music is lost; effects and the game still work.
    const int decoders = Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("Audio: no audio device (%s); the game plays on silently", Mix_GetError());
        // No object exists yet whose destructor could clean up, so the steps that succeeded are
        // undone here.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if ((decoders & MIX_INIT_MP3) == 0) {
        log("Audio: this SDL_mixer cannot decode MP3; MP3 music stays silent");
    }
    // The limit on effects sounding at once; playEffect returns 0 beyond it.
    Mix_AllocateChannels(16);
    log("Audio: opened with SDL's \"%s\" driver", SDL_GetCurrentAudioDriver());
    return std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio());
}

SdlMixerAudio::~SdlMixerAudio() {
    // Channels stop before their chunks are freed, and all sounds are freed while the device is
    // still open.
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : effects_) {
        Mix_FreeChunk(chunk);
    }
    freeMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

template <typename Sound, typename Loader>
Sound* SdlMixerAudio::load(std::unordered_map<std::string, Sound*>& cache, const std::string& path,
                           const char* what, Loader loader) {
    // Failures are not cached: a later call looks for the file again, and just the log line is
    // held back.
    auto found = cache.find(path);
    if (found != cache.end()) {
        return found->second;
    }
    const std::string full = Assets::instance().fullPath(path);
    Sound* loaded = full.empty() ? nullptr : loader(full.c_str());
    if (!loaded) {
        // Once per file: the game asks for the same sound again and again.
        if (reported_.insert(path).second) {
            if (full.empty()) {
                log("Audio: %s \"%s\" not found", what, path.c_str());
            } else {
                log("Audio: cannot play %s \"%s\": %s", what, path.c_str(), Mix_GetError());
            }
        }
        return nullptr;
    }
    cache[path] = loaded;
    return loaded;
}

_Mix_Music* SdlMixerAudio::music(const std::string& path) {
    return load(music_, path, "music", [](const char* file) { return Mix_LoadMUS(file); });
}

Mix_Chunk* SdlMixerAudio::effect(const std::string& path) {
    return load(effects_, path, "sound effect", [](const char* file) { return Mix_LoadWAV(file); });
}

void SdlMixerAudio::freeMusic() {
    Mix_HaltMusic();
    for (auto& [path, loaded] : music_) {
        Mix_FreeMusic(loaded);
    }
    // The pointers are dead by now, and load would otherwise hand them out again.
    music_.clear();
}

void SdlMixerAudio::preloadMusic(const std::string& path) {
    music(path);
}

void SdlMixerAudio::playMusic(const std::string& path, bool loop) {
    Mix_Music* loaded = music(path);
    if (!loaded) {
        // A track that cannot be loaded leaves silence, not the previous track playing on.
        Mix_HaltMusic();
        return;
    }
    if (Mix_PlayMusic(loaded, loop ? -1 : 1) != 0) {
        log("Audio: cannot play music \"%s\": %s", path.c_str(), Mix_GetError());
        return;
    }
    Mix_VolumeMusic(mixerVolume(volume_));
}

void SdlMixerAudio::stopMusic(bool releaseData) {
    if (releaseData) {
        freeMusic();
    } else {
        Mix_HaltMusic();
    }
}

void SdlMixerAudio::pauseMusic() {
    Mix_PauseMusic();
}

void SdlMixerAudio::resumeMusic() {
    Mix_ResumeMusic();
}

void SdlMixerAudio::setMusicVolume(float volume) {
    volume_ = clampUnit(volume);
    Mix_VolumeMusic(mixerVolume(volume_));
}

bool SdlMixerAudio::isMusicPlaying() const {
    // SDL_mixer still counts paused music as playing, hence both tests.
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlMixerAudio::preloadEffect(const std::string& path) {
    effect(path);
}

unsigned SdlMixerAudio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    (void)pitch;
    Mix_Chunk* chunk = effect(path);
    if (!chunk) {
        return 0;
    }
    // Every channel busy: the effect is dropped rather than cutting one off.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        return 0;
    }
    Mix_Volume(channel, mixerVolume(clampUnit(gain)));
    // The side panned away from is turned down and the other stays full: 0.5 gives left 128 and
    // right 255, and the centre gives 255 for both.
    const float side = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - side)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + side)));
    // Also resets the panning an earlier effect left on this channel.
    Mix_SetPanning(channel, left, right);
    // Channel 0 is a real channel, so ids are shifted by one to keep 0 for "nothing played".
    return static_cast<unsigned>(channel) + 1;
}

void SdlMixerAudio::unloadEffect(const std::string& path) {
    auto found = effects_.find(path);
    if (found == effects_.end()) {
        return;
    }
    // SDL_mixer halts the channels still playing the chunk before freeing it.
    Mix_FreeChunk(found->second);
    effects_.erase(found);
}

void SdlMixerAudio::stopAllEffects() {
    // Music does not play on these channels and goes on.
    Mix_HaltChannel(-1);
}

} // namespace engine
