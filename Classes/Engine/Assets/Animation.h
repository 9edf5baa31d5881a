#pragma once

#include "Engine/Assets/SpriteFrame.h"
#include "Engine/Core/Object.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A frame animation: frames shown for `delayPerUnit` seconds each, `loops` times per run.
class Animation : public Object {
public:
    static Animation* create();
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit, int loops = 1);

    // A null frame (an unknown name looked up in the frame cache) is skipped with an assertion line.
    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<Ref<SpriteFrame>>& getFrames() const { return frames_; }
    // Negative or NaN delays are 0.
    void setDelayPerUnit(float seconds);
    float getDelayPerUnit() const { return delayPerUnit_; }
    // At least 1; running for ever is the job of a repeating action.
    void setLoops(int loops);
    int getLoops() const { return loops_; }
    // frames × delay × loops
    float getDuration() const;

private:
    std::vector<Ref<SpriteFrame>> frames_;
    float delayPerUnit_ = 0.0f;
    int loops_ = 1;
};

class AnimationCache {
public:
    static AnimationCache& instance();

    // Replaces any animation of the same name.
    void addAnimation(Animation* animation, const std::string& name);
    // Null when unknown.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void clear();

private:
    std::unordered_map<std::string, Ref<Animation>> animations_;
};

} // namespace engine
