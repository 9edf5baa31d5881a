/*
 * Plays real files through the SDL_mixer back end and compares its answers with what the mixer
 * itself reports. The fixture opens a device for each of its tests; the later tests take the audio
 * driver away or put the lazy wrapper in front, to check when the device opens and what is logged
 * if it cannot. The search paths, SDL_AUDIODRIVER and the mixer belong to the whole process, so a
 * changed driver has to be put back.
 */
#include "Engine/Assets/Assets.h"
#include "Engine/Audio/LazyAudio.h"
#include "Engine/Backends/Sdl/SdlMixerAudio.h"
#include "LogCapture.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace engine::test {
namespace {

// The tests run on SDL's dummy audio driver (SDL_AUDIODRIVER=dummy from CTest): a device that
// plays into nothing, so that music and effects really go through SDL_mixer without a sound card.
class SdlMixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::instance().setSearchPaths({GLOOMHOLD_FIXTURES "/render"});
        audio_ = SdlMixerAudio::open();
        // A fatal failure here makes GoogleTest skip the test's body, so the tests use audio_
        // without a null check.
        ASSERT_TRUE(audio_) << "SDL's dummy audio driver did not open";
    }

    std::unique_ptr<SdlMixerAudio> audio_;
};

TEST_F(SdlMixerAudioTest, MusicPlaysPausesResumesAndStops) {
    audio_->preloadMusic("loop.mp3");
    audio_->playMusic("loop.mp3", true);
    EXPECT_TRUE(audio_->isMusicPlaying());
    audio_->pauseMusic();
    EXPECT_FALSE(audio_->isMusicPlaying());
    audio_->resumeMusic();
    EXPECT_TRUE(audio_->isMusicPlaying());
    audio_->stopMusic(false);
    EXPECT_FALSE(audio_->isMusicPlaying());
    audio_->playMusic("loop.mp3", false);
    EXPECT_TRUE(audio_->isMusicPlaying()) << "a stopped piece plays again";
    audio_->stopMusic(true);
    EXPECT_FALSE(audio_->isMusicPlaying());
    audio_->playMusic("loop.mp3", true);
    EXPECT_TRUE(audio_->isMusicPlaying()) << "released music loads again";
}

TEST_F(SdlMixerAudioTest, MusicVolumeIsClampedAndReachesTheMixer) {
    struct Case {
        float requested;
        float kept;
    };
    // The order counts: the last case leaves 0.25 set, which the check after the loop relies on.
    // Values below 0 and NaN become 0, values above 1 become 1, and 0.5 reaches the mixer as 64 of
    // 128.
    const Case cases[] = {{0.5f, 0.5f},
                          {-1.0f, 0.0f},
                          {2.0f, 1.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                          {0.25f, 0.25f}};
    audio_->playMusic("loop.mp3", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        audio_->setMusicVolume(c.requested);
        EXPECT_FLOAT_EQ(audio_->getMusicVolume(), c.kept);
        EXPECT_EQ(Mix_VolumeMusic(-1), static_cast<int>(std::lround(c.kept * MIX_MAX_VOLUME)));
    }
    audio_->playMusic("loop.mp3", true);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4) << "a new piece keeps the volume a fade left";
}

TEST_F(SdlMixerAudioTest, MissingOrUnreadableFilesLogOnceAndPlayNothing) {
    struct Case {
        const char* path;
        const char* logged;
    };
    const Case cases[] = {{"no-such-music.mp3", "not found"}, {"broken.mp3", "cannot play music"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        // A good piece plays first, so that the failing one has something to stop. The second
        // failing call must add no further log line.
        audio_->playMusic("loop.mp3", true);
        audio_->playMusic(c.path, true);
        audio_->playMusic(c.path, true);
        EXPECT_FALSE(audio_->isMusicPlaying()) << "the old piece stops, as when the new one starts";
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.countContaining(c.path), 1);
        EXPECT_EQ(log.countContaining(c.logged), 1);
    }
    LogCapture log;
    EXPECT_EQ(audio_->playEffect("no-such-effect.wav", false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(audio_->playEffect("no-such-effect.wav", false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(log.countContaining("no-such-effect.wav"), 1);
}

TEST_F(SdlMixerAudioTest, EffectsPlayWithGainAndPanAndUnloadWhilePlaying) {
    audio_->preloadEffect("tone.wav");
    // Looping keeps the channel busy however long the test takes, so its silence later must come
    // from the unload.
    const unsigned id = audio_->playEffect("tone.wav", true, 1.0f, -1.0f, 0.5f);
    ASSERT_NE(id, 0u);
    // An effect's id is its mixer channel plus one, which leaves 0 free to mean that nothing
    // plays.
    const int channel = static_cast<int>(id) - 1;
    EXPECT_EQ(Mix_Playing(channel), 1);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
    const unsigned second = audio_->playEffect("tone.wav", false, 1.0f, 0.0f, 5.0f);
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, id);
    EXPECT_EQ(Mix_Volume(static_cast<int>(second) - 1, -1), MIX_MAX_VOLUME) << "gain is clamped to 1";
    audio_->unloadEffect("tone.wav");
    EXPECT_EQ(Mix_Playing(channel), 0) << "an unloaded effect stops before its data goes";
    EXPECT_NE(audio_->playEffect("tone.wav", false, 1.0f, 0.0f, 1.0f), 0u) << "and loads again when asked";
    audio_->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// Makes SDL behave as on a machine without a sound card, where every driver it tries fails to
// open, while it lives.
class NoSoundCard {
public:
    // The value is copied before setenv runs, because the text getenv points to may not survive
    // the change. kept_ is built from previous_, so previous_ must stay declared first.
    NoSoundCard() : previous_(std::getenv("SDL_AUDIODRIVER")), kept_(previous_ ? previous_ : "") {
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    }
    ~NoSoundCard() {
        // Only tested for null here: a variable that was not set is removed again, not left behind
        // as an empty string.
        if (previous_) {
            setenv("SDL_AUDIODRIVER", kept_.c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }
    NoSoundCard(const NoSoundCard&) = delete;
    NoSoundCard& operator=(const NoSoundCard&) = delete;

private:
    const char* previous_;
    std::string kept_;
};

TEST(SdlMixerAudioWithoutDevice, LogsOneLineAndLeavesTheSilentBackEnd) {
    NoSoundCard noSoundCard;
    LogCapture log;
    EXPECT_EQ(SdlMixerAudio::open(), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.countContaining("no audio device"), 1);
    EXPECT_EQ(log.countContaining("silently"), 1);
}

// The program's set-up: the device opens with the first sound, not at start.
LazyAudio lazySdlMixerAudio() {
    // The lambda names its return type to hand over a pointer to the Audio base; a failed opening
    // reaches the wrapper as null.
    return LazyAudio([]() -> std::unique_ptr<Audio> { return SdlMixerAudio::open(); });
}

TEST(SdlMixerAudioOpenedLazily, OpensWithTheFirstSoundAndPlaysIt) {
    Assets::instance().setSearchPaths({GLOOMHOLD_FIXTURES "/render"});
    LogCapture log;
    LazyAudio audio = lazySdlMixerAudio();
    // Pausing, stopping and asking for the state are no sounds, so they must not open the device.
    audio.pauseMusic();
    audio.stopMusic(true);
    EXPECT_FALSE(audio.isMusicPlaying());
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Mix_QuerySpec returns how many times the device is open. It counts for the whole process, so
    // 0 also needs the earlier tests to have closed theirs.
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0) << "no device before the first sound";
    EXPECT_TRUE(log.lines().empty());

    audio.playMusic("loop.mp3", true);
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_NE(audio.playEffect("tone.wav", false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(log.countContaining("Audio: opened"), 1);
}

TEST(SdlMixerAudioOpenedLazily, WithoutADeviceLogsOneLineAtTheFirstSoundAndPlaysOnSilently) {
    // Declared before the audio and so destroyed after it: the driver stays missing for the
    // wrapper's whole life.
    NoSoundCard noSoundCard;
    Assets::instance().setSearchPaths({GLOOMHOLD_FIXTURES "/render"});
    LogCapture log;
    LazyAudio audio = lazySdlMixerAudio();
    EXPECT_TRUE(log.lines().empty()) << "nothing is tried before a sound is asked for";
    audio.preloadEffect("tone.wav");
    audio.playEffect("tone.wav", false, 1.0f, 0.0f, 1.0f);
    audio.playMusic("loop.mp3", true);
    audio.setMusicVolume(0.5f);
    audio.stopMusic(true);
    // Five calls have been made by now, and together they may log only one line.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.countContaining("no audio device"), 1);
}

} // namespace
} // namespace engine::test
