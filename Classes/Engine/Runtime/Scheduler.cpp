/*
 * Keeps timers and per-frame callbacks in two vectors and runs them from update(), timers first.
 * Callbacks may change either vector while it is being walked, so during an update entries are
 * only marked inactive, and compact() erases them once it is over. beginFrame() advances a frame
 * number that is stored in each new timer, which tells a timer made in the current frame from an
 * older one. Paused targets sit in a separate set that both passes consult.
 */
#include "Engine/Runtime/Scheduler.h"

#include "Engine/Core/TimeTolerance.h"

#include <algorithm>
#include <utility>

namespace engine {

void Scheduler::scheduleOnce(const void* target, const std::string& key, float delaySeconds,
                             Callback callback) {
    if (Timer* existing = findTimer(target, key)) {
        existing->active = false;
    }
    // A negative delay counts as 0. The replaced entry stays in the vector, inactive, until the
    // next compact(), and the new one goes to the end, so rescheduling also moves a timer behind
    // the others in firing order.
    timers_.push_back(Timer{target, key, std::max(0.0f, delaySeconds), frame_, std::move(callback), true});
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return findTimer(target, key) != nullptr;
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    if (Timer* timer = findTimer(target, key)) {
        timer->active = false;
        // Frees what the callback captured at once, even during an update, when compact() leaves
        // the entry in place.
        timer->callback = nullptr;
    }
    compact();
}

void Scheduler::scheduleUpdate(const void* target, UpdateCallback callback) {
    for (Updater& updater : updaters_) {
        if (updater.active && updater.target == target) {
            updater.active = false;
        }
    }
    updaters_.push_back(Updater{target, std::move(callback), true});
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    return std::any_of(updaters_.begin(), updaters_.end(),
                       [target](const Updater& u) { return u.active && u.target == target; });
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (Updater& updater : updaters_) {
        if (updater.target == target) {
            updater.active = false;
        }
    }
    compact();
}

void Scheduler::unscheduleAll(const void* target) {
    for (Timer& timer : timers_) {
        if (timer.target == target) {
            timer.active = false;
        }
    }
    // Addresses get reused: a new object at this one would otherwise start out paused.
    paused_.erase(target);
    unscheduleUpdate(target);
}

void Scheduler::pauseTarget(const void* target) {
    paused_.insert(target);
}

void Scheduler::resumeTarget(const void* target) {
    paused_.erase(target);
}

bool Scheduler::isTargetPaused(const void* target) const {
    return paused_.count(target) != 0;
}

void Scheduler::beginFrame() {
    ++frame_;
    frameBegun_ = true;
}

void Scheduler::update(float dt) {
    if (!frameBegun_) {
        beginFrame();
    }
    updating_ = true;
    fireTimers(dt);
    runUpdates(dt);
    updating_ = false;
    frameBegun_ = false;
    compact();
}

void Scheduler::fireTimers(float dt) {
    // Index-based: callbacks may append timers (which wait for the next frame) and so move the vector.
    const size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        Timer& timer = timers_[i];
        // A timer scheduled between beginFrame() and update() in frame 7 carries 7 and is skipped
        // there; its delay starts counting in frame 8.
        if (!timer.active || timer.scheduledInFrame == frame_ || paused_.count(timer.target) != 0) {
            continue;
        }
        timer.remaining -= dt;
        if (timer.remaining > kTimeTolerance) {
            continue;
        }
        // The entry is retired before the call so that the callback can reschedule the same key,
        // cancel it, or destroy the target without touching a dying function object.
        timer.active = false;
        Callback callback = std::move(timer.callback);
        if (callback) {
            callback();
        }
    }
}

void Scheduler::runUpdates(float dt) {
    // Counted after the timers have fired, so an updater added by a timer callback runs in this
    // same update, while one added by another updater waits for the next.
    const size_t count = updaters_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!updaters_[i].active || paused_.count(updaters_[i].target) != 0) {
            continue;
        }
        // A copy, because the callback may unschedule itself or destroy its target.
        UpdateCallback callback = updaters_[i].callback;
        callback(dt);
    }
}

void Scheduler::compact() {
    if (updating_) {
        return;
    }
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.active; }),
                  timers_.end());
    updaters_.erase(
        std::remove_if(updaters_.begin(), updaters_.end(), [](const Updater& u) { return !u.active; }),
        updaters_.end());
}

Scheduler::Timer* Scheduler::findTimer(const void* target, const std::string& key) {
    for (Timer& timer : timers_) {
        if (timer.active && timer.target == target && timer.key == key) {
            return &timer;
        }
    }
    return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(const void* target, const std::string& key) const {
    return const_cast<Scheduler*>(this)->findTimer(target, key);
}

void Scheduler::clear() {
    // The running loops index up to a count taken earlier, so emptying the vectors here would
    // leave them reading past the end; compact() erases the entries when update() finishes.
    if (updating_) {
        for (Timer& timer : timers_) {
            timer.active = false;
        }
        for (Updater& updater : updaters_) {
            updater.active = false;
        }
    } else {
        timers_.clear();
        updaters_.clear();
    }
    paused_.clear();
}

} // namespace engine
