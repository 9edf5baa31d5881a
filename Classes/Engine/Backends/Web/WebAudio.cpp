/*
 * Forwards audio calls to script functions, after resolving the game's path to a packed file and
 * bringing numbers into range. An empty result from the lookup ends a call early, so the script is
 * handed only files that were found. Whether music is playing is worked out from the calls made
 * here, through playing_ and paused_, without asking the script.
 */
#include "Engine/Backends/Web/WebAudio.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Log.h"

#include <cmath>

// web_audio.js
extern "C" {
// C linkage keeps these names unmangled, so that the script can supply them; flags cross as 0 or
// 1.
void gloomhold_audio_init();
void gloomhold_audio_decode(const char* file);
void gloomhold_audio_play_music(const char* file, int loop, float volume);
void gloomhold_audio_stop_music(int release);
void gloomhold_audio_pause_music();
void gloomhold_audio_resume_music();
void gloomhold_audio_set_music_volume(float volume);
unsigned gloomhold_audio_play_effect(const char* file, int loop, float pitch, float pan, float gain);
void gloomhold_audio_unload(const char* file);
void gloomhold_audio_stop_effects();
}

namespace engine {

WebAudio::WebAudio() {
    gloomhold_audio_init();
}

std::string WebAudio::locate(const std::string& path, const char* what) {
    std::string file = Assets::instance().fullPath(path);
    // Once per file: the game asks for the same sound again and again.
    if (file.empty() && reported_.insert(path).second) {
        log("Audio: %s \"%s\" not found", what, path.c_str());
    }
    return file;
}

void WebAudio::preloadMusic(const std::string& path) {
    const std::string file = locate(path, "music");
    if (!file.empty()) {
        gloomhold_audio_decode(file.c_str());
    }
}

void WebAudio::playMusic(const std::string& path, bool loop) {
    const std::string file = locate(path, "music");
    if (file.empty()) {
        // A missing track silences the current one but does not ask for its data to be released.
        stopMusic(false);
        return;
    }
    gloomhold_audio_play_music(file.c_str(), loop ? 1 : 0, volume_);
    playing_ = true;
    paused_ = false;
}

void WebAudio::stopMusic(bool releaseData) {
    gloomhold_audio_stop_music(releaseData ? 1 : 0);
    playing_ = false;
    paused_ = false;
}

void WebAudio::pauseMusic() {
    // Pausing twice, or with no music started, never reaches the script; resumeMusic is guarded in
    // the same way.
    if (playing_ && !paused_) {
        gloomhold_audio_pause_music();
        paused_ = true;
    }
}

void WebAudio::resumeMusic() {
    if (playing_ && paused_) {
        gloomhold_audio_resume_music();
        paused_ = false;
    }
}

void WebAudio::setMusicVolume(float volume) {
    volume_ = clampVolume(volume);
    gloomhold_audio_set_music_volume(volume_);
}

void WebAudio::preloadEffect(const std::string& path) {
    const std::string file = locate(path, "sound effect");
    if (!file.empty()) {
        gloomhold_audio_decode(file.c_str());
    }
}

unsigned WebAudio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    const std::string file = locate(path, "sound effect");
    if (file.empty()) {
        return 0;
    }
    // A pitch of zero, below zero, infinite or NaN plays at the normal rate of 1.
    const float rate = std::isfinite(pitch) && pitch > 0.0f ? pitch : 1.0f;
    const float side = clampPan(pan);
    return gloomhold_audio_play_effect(file.c_str(), loop ? 1 : 0, rate, side, clampVolume(gain));
}

void WebAudio::unloadEffect(const std::string& path) {
    // Goes round locate, so unloading a missing sound logs nothing and does not use up that path's
    // one report.
    const std::string file = Assets::instance().fullPath(path);
    if (!file.empty()) {
        gloomhold_audio_unload(file.c_str());
    }
}

void WebAudio::stopAllEffects() {
    gloomhold_audio_stop_effects();
}

} // namespace engine
