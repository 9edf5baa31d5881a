#pragma once

#include "Engine/Action/Action.h"

// Timed ramps of the background music's volume, run on any node. Their progress t goes from 0 to 1
// over the duration; however a ramp ends, finished or stopped early (its node removed), it leaves
// the music as it would have at its end.
class BGMFade : public engine::IntervalAction {
public:
    void update(float t) override;
    void stop() override;

protected:
    virtual float volumeAt(float t) const = 0;
    virtual void finish() const = 0;
};

// Up from silence to full volume; ends at full volume.
class BGMFadeIn : public BGMFade {
public:
    static BGMFadeIn* create(float duration);
    bool init(float duration);
    BGMFadeIn* clone() const override;
    // A fade has no way back: always null.
    BGMFadeIn* reverse() const { return nullptr; }

protected:
    float volumeAt(float t) const override { return t; }
    void finish() const override;
};

// Down from full volume to silence; ends with the music stopped and its data released.
class BGMFadeOut : public BGMFade {
public:
    static BGMFadeOut* create(float duration);
    bool init(float duration);
    BGMFadeOut* clone() const override;
    // A fade has no way back: always null.
    BGMFadeOut* reverse() const { return nullptr; }

protected:
    float volumeAt(float t) const override { return 1.0f - t; }
    void finish() const override;
};
