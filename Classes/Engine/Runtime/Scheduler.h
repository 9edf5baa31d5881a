#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

// One-shot timers under a text key and per-frame update callbacks, both grouped by target (any
// address; nodes use themselves). The runtime drives it once per frame, after touch dispatch.
//
// A timer never fires in the frame that scheduled it: delay 0 means "on the next frame". Time only
// counts while the target is not paused; nodes pause themselves while they are off the running scene.
// Callbacks may schedule, cancel or destroy anything, including their own target.
class Scheduler {
public:
    using Callback = std::function<void()>;
    using UpdateCallback = std::function<void(float dt)>;

    // Scheduling a key that is already pending replaces it: the new callback and delay win.
    void scheduleOnce(const void* target, const std::string& key, float delaySeconds, Callback callback);
    bool isScheduled(const void* target, const std::string& key) const;
    void unschedule(const void* target, const std::string& key);

    // One update callback per target; scheduling again replaces it.
    void scheduleUpdate(const void* target, UpdateCallback callback);
    bool isUpdateScheduled(const void* target) const;
    void unscheduleUpdate(const void* target);

    // Timers and the update of the target; also forgets whether it was paused.
    void unscheduleAll(const void* target);

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Marks the start of a frame, so that timers scheduled from here on wait for the next one.
    // update() calls it itself when the runtime did not.
    void beginFrame();
    // Fires due timers (in the order they were scheduled), then calls the per-frame updates.
    void update(float dt);

    // Drops everything (tests, runtime reset).
    void clear();

private:
    struct Timer {
        const void* target = nullptr;
        std::string key;
        float remaining = 0.0f;
        uint64_t scheduledInFrame = 0;
        Callback callback;
        bool active = true;
    };
    struct Updater {
        const void* target = nullptr;
        UpdateCallback callback;
        bool active = true;
    };

    void fireTimers(float dt);
    void runUpdates(float dt);
    void compact();
    Timer* findTimer(const void* target, const std::string& key);
    const Timer* findTimer(const void* target, const std::string& key) const;

    std::vector<Timer> timers_;
    std::vector<Updater> updaters_;
    std::unordered_set<const void*> paused_;
    uint64_t frame_ = 0;
    bool frameBegun_ = false;
    bool updating_ = false;
};

} // namespace engine
