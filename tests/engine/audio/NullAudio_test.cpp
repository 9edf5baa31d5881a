#include "Engine/Audio/NullAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace engine {
namespace {

TEST(NullAudio, RecordsEveryCallInOrderWithItsArguments) {
    NullAudio null;
    // Commands go through the interface as game code would send them; calls() and count() are
    // asked on the concrete object.
    Audio& a = null;
    a.preloadMusic("Sound/BGM/soft_rime.mp3");
    a.playMusic("Sound/BGM/soft_rime.mp3", true);
    a.setMusicVolume(0.5f);
    a.preloadEffect("Sound/SE/InGame/PressOK.mp3");
    a.playEffect("Sound/SE/InGame/PressOK.mp3", false, 1.0f, 0.0f, 0.75f);
    a.unloadEffect("Sound/SE/InGame/PressOK.mp3");
    a.stopAllEffects();
    a.pauseMusic();
    a.resumeMusic();
    a.stopMusic(true);

    const std::vector<NullAudio::Call>& calls = null.calls();
    std::vector<std::string> operations;
    for (const NullAudio::Call& call : calls) {
        operations.push_back(call.operation);
    }
    EXPECT_EQ(operations, (std::vector<std::string>{
                              "preloadMusic", "playMusic", "setMusicVolume", "preloadEffect", "playEffect",
                              "unloadEffect", "stopAllEffects", "pauseMusic", "resumeMusic", "stopMusic"}));
    EXPECT_EQ(calls[1].path, "Sound/BGM/soft_rime.mp3");
    EXPECT_TRUE(calls[1].loop);
    // The meaning of value depends on the operation: the requested volume here, the last argument
    // for playEffect, and 1 for stopMusic(true).
    EXPECT_FLOAT_EQ(calls[2].value, 0.5f);
    EXPECT_FLOAT_EQ(calls[4].value, 0.75f);
    EXPECT_FALSE(calls[4].loop);
    EXPECT_FLOAT_EQ(calls[9].value, 1.0f);

    EXPECT_EQ(null.count("playEffect"), 1);
    // With a path, count() takes only the calls that match both the operation and the file.
    EXPECT_EQ(null.count("playEffect", "Sound/SE/InGame/PressOK.mp3"), 1);
    EXPECT_EQ(null.count("playEffect", "Sound/SE/InGame/Cure.mp3"), 0);
    null.clearCalls();
    EXPECT_TRUE(null.calls().empty());
}

TEST(NullAudio, KeepsMusicStateLikeARealBackEnd) {
    NullAudio a;
    EXPECT_FALSE(a.isMusicPlaying());
    a.pauseMusic(); // nothing to pause: resuming later must not start anything
    a.resumeMusic();
    EXPECT_FALSE(a.isMusicPlaying());

    a.playMusic("title.mp3", true);
    EXPECT_TRUE(a.isMusicPlaying());
    EXPECT_EQ(a.currentMusic(), "title.mp3");
    a.pauseMusic();
    EXPECT_FALSE(a.isMusicPlaying());
    a.resumeMusic();
    EXPECT_TRUE(a.isMusicPlaying());

    // Stopping with false ends playback but remembers the track; only true forgets it.
    a.stopMusic(false);
    EXPECT_FALSE(a.isMusicPlaying());
    EXPECT_EQ(a.currentMusic(), "title.mp3");
    a.stopMusic(true);
    EXPECT_EQ(a.currentMusic(), "");
}

TEST(NullAudio, VolumeIsClampedButTheCallKeepsWhatWasAsked) {
    NullAudio a;
    struct Case {
        float asked, kept;
    };
    // NaN keeps the volume it had.
    for (const Case& c : {Case{0.25f, 0.25f}, Case{1.5f, 1.0f}, Case{-0.5f, 0.0f}, Case{0.8f, 0.8f},
                          Case{std::nanf(""), 0.8f}}) {
        a.setMusicVolume(c.asked);
        EXPECT_FLOAT_EQ(a.getMusicVolume(), c.kept) << c.asked;
    }
    // Entry 1 is the second case: 1.5 is recorded as asked, though the volume kept was 1.
    EXPECT_FLOAT_EQ(a.calls()[1].value, 1.5f);
}

TEST(NullAudio, EffectIdsAreDistinctAndNonZero) {
    NullAudio a;
    std::set<unsigned> ids;
    for (int i = 0; i < 5; ++i) {
        const unsigned id = a.playEffect("hit.mp3", false, 1.0f, 0.0f, 1.0f);
        EXPECT_NE(id, 0u);
        ids.insert(id);
    }
    // The set drops duplicates, so five entries mean five different ids.
    EXPECT_EQ(ids.size(), 5u);
    // An empty path plays nothing, and 0 is the id that says so.
    EXPECT_EQ(a.playEffect("", false, 1.0f, 0.0f, 1.0f), 0u);
}

// The program's silent stand-in plays a long run's thousands of sounds without keeping any of them.
TEST(NullAudio, TheSilentStandInKeepsNoCallsButKeepsTheMusicState) {
    // False turns the recording off.
    NullAudio silent(false);
    for (int sound = 0; sound < 1000; ++sound) {
        silent.playEffect("Sound/SE/InGame/PressOK.mp3", false, 1.0f, 0.0f, 1.0f);
    }
    silent.playMusic("Sound/BGM/soft_rime.mp3", true);
    silent.setMusicVolume(0.25f);
    EXPECT_TRUE(silent.calls().empty());
    EXPECT_TRUE(silent.isMusicPlaying());
    EXPECT_EQ(silent.currentMusic(), "Sound/BGM/soft_rime.mp3");
    EXPECT_FLOAT_EQ(silent.getMusicVolume(), 0.25f);
}

TEST(Audio, ThereIsAlwaysABackEnd) {
    setAudio(std::make_unique<NullAudio>());
    // The cast gives null for another type, so it also proves that the installed object is the one
    // in use.
    auto* installed = dynamic_cast<NullAudio*>(&audio());
    ASSERT_NE(installed, nullptr);
    audio().playEffect("Sound/SE/InGame/PressOK.mp3");
    EXPECT_EQ(installed->count("playEffect"), 1);

    // Null brings in a silent back end, so audio() can still return a reference. Its empty list
    // shows it is not the one that recorded the sound above.
    setAudio(nullptr);
    auto* fallback = dynamic_cast<NullAudio*>(&audio());
    ASSERT_NE(fallback, nullptr);
    EXPECT_TRUE(fallback->calls().empty());
}

} // namespace
} // namespace engine
