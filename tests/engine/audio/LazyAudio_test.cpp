/*
 * Checks that the lazy back end puts off opening a sound device until a call really needs one,
 * opens it at most once, and passes calls on from then on. The fixture's opener counts its calls
 * and hands out a NullAudio, whose record shows what reached the device. The same counter shows
 * that a failed opening is remembered, so a machine without sound isn't asked again for each
 * effect.
 */
#include "Engine/Audio/LazyAudio.h"

#include "Engine/Audio/NullAudio.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// A lazy back end whose opener counts how often it is asked and hands out a recording back end
// (or none, as on a machine without a sound card).
class LazyAudioTest : public ::testing::Test {
protected:
    // The opener captures the fixture to update its counter and device pointer, so the lazy object
    // must not outlive the test. It runs on the first call that needs sound, not here.
    LazyAudio makeLazy(bool deviceOpens) {
        return LazyAudio([this, deviceOpens]() -> std::unique_ptr<Audio> {
            ++opens_;
            if (!deviceOpens) {
                return nullptr;
            }
            auto device = std::make_unique<NullAudio>();
            // Taken before ownership passes to the caller; the pointer is good only while that
            // lazy back end lives.
            device_ = device.get();
            return device;
        });
    }

    int opens_ = 0;
    NullAudio* device_ = nullptr; // owned by the lazy back end once opened
};

TEST_F(LazyAudioTest, CallsThatNeedNoSoundLeaveTheDeviceClosed) {
    LazyAudio lazy = makeLazy(true);
    lazy.pauseMusic();
    lazy.resumeMusic();
    lazy.stopMusic(false);
    lazy.stopMusic(true);
    lazy.unloadEffect("Sound/SE/InGame/PressOK.mp3");
    lazy.stopAllEffects();
    EXPECT_FALSE(lazy.isMusicPlaying());
    EXPECT_FLOAT_EQ(lazy.getMusicVolume(), 1.0f) << "full volume, as on a device just opened";
    // Stopping, pausing and asking have an answer without a device, so none of them may cost an
    // opening.
    EXPECT_EQ(opens_, 0);
}

TEST_F(LazyAudioTest, TheFirstSoundOpensTheDeviceOnceAndReachesIt) {
    // Each call goes through the Audio interface, and its name has to match the operation text
    // that NullAudio records.
    struct Case {
        const char* operation;
        std::function<void(Audio&)> call;
    };
    const std::vector<Case> cases = {
        {"preloadMusic", [](Audio& a) { a.preloadMusic("Sound/BGM/title.mp3"); }},
        {"playMusic", [](Audio& a) { a.playMusic("Sound/BGM/title.mp3", true); }},
        {"setMusicVolume", [](Audio& a) { a.setMusicVolume(0.5f); }},
        {"preloadEffect", [](Audio& a) { a.preloadEffect("Sound/SE/Title/PressStart.mp3"); }},
        {"playEffect", [](Audio& a) { a.playEffect("Sound/SE/Title/PressStart.mp3"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // Each case has a new lazy back end, so the count starts again and device_ moves on to the
        // new device.
        opens_ = 0;
        LazyAudio lazy = makeLazy(true);
        c.call(lazy);
        ASSERT_EQ(opens_, 1);
        // Exactly one recorded call: the one that caused the opening is passed on, and the opening
        // adds none of its own.
        ASSERT_EQ(device_->calls().size(), 1u);
        EXPECT_EQ(device_->calls()[0].operation, c.operation);
        c.call(lazy);
        EXPECT_EQ(opens_, 1) << "the opened device is kept";
        EXPECT_EQ(device_->count(c.operation), 2);
    }
}

TEST_F(LazyAudioTest, OnceOpenEveryCallAndAnswerComesFromTheDevice) {
    LazyAudio lazy = makeLazy(true);
    lazy.playMusic("Sound/BGM/title.mp3", true);
    EXPECT_TRUE(lazy.isMusicPlaying());
    lazy.setMusicVolume(1.5f);
    EXPECT_FLOAT_EQ(lazy.getMusicVolume(), 1.0f) << "the device clamps the volume";
    lazy.setMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(lazy.getMusicVolume(), 0.25f);
    lazy.pauseMusic();
    EXPECT_FALSE(lazy.isMusicPlaying());
    lazy.resumeMusic();
    EXPECT_NE(lazy.playEffect("Sound/SE/InGame/PressOK.mp3", false, 1.0f, 0.5f, 0.75f), 0u);
    lazy.unloadEffect("Sound/SE/InGame/PressOK.mp3");
    lazy.stopAllEffects();
    lazy.stopMusic(true);

    // The queries for volume and playing state leave no record, so only the nine commands are
    // expected.
    std::vector<std::string> operations;
    for (const NullAudio::Call& call : device_->calls()) {
        operations.push_back(call.operation);
    }
    EXPECT_EQ(operations, (std::vector<std::string>{"playMusic", "setMusicVolume", "setMusicVolume",
                                                    "pauseMusic", "resumeMusic", "playEffect", "unloadEffect",
                                                    "stopAllEffects", "stopMusic"}));
    // Entry 5 is playEffect, whose recorded value is the last argument, 0.75, not the 1.0 or 0.5
    // before it.
    EXPECT_FLOAT_EQ(device_->calls()[5].value, 0.75f);
    EXPECT_EQ(opens_, 1);
}

TEST_F(LazyAudioTest, WithoutADeviceTheOpenerIsAskedOnceAndTheGamePlaysOnSilently) {
    LazyAudio lazy = makeLazy(false);
    // This first call makes the one attempt. The later effect, music and volume calls would each
    // open a device too if the failure were forgotten.
    lazy.preloadEffect("Sound/SE/Title/PressStart.mp3");
    lazy.playEffect("Sound/SE/Title/PressStart.mp3", false, 1.0f, 0.0f, 1.0f);
    lazy.playMusic("Sound/BGM/title.mp3", true);
    lazy.setMusicVolume(0.5f);
    lazy.pauseMusic();
    lazy.resumeMusic();
    lazy.stopMusic(true);
    EXPECT_FALSE(lazy.isMusicPlaying());
    EXPECT_EQ(opens_, 1);
}

} // namespace
} // namespace engine
