#include "Game/Object/Actor.h"

#include "Engine/Action/Animate.h"
#include "Engine/Action/InstantActions.h"
#include "Engine/Action/Repeat.h"
#include "Engine/Action/Sequence.h"
#include "Engine/Assets/Animation.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/Sprite.h"
#include "Game/GameFunctions.h"

#include <map>

namespace {

// Where the icon of an effect is drawn on the body sprite.
struct tStatusEffectNodeData {
    std::string name; // the frame animation
    eOriginPositionType origin;
    engine::ScreenPoint offset;
    engine::ScreenPoint anchor; // of the icon
};

// Speed icons sit under the feet, sleep and confusion over the head; power effects show none.
const std::map<eStatusEffect, tStatusEffectNodeData>& statusEffectNodeData() {
    static const std::map<eStatusEffect, tStatusEffectNodeData> table = {
        {eStatusEffect::SpeedUp,
         {"StatusEffect_SpeedUp", eOriginPositionType::BottomCenter, {0.0f, -16.0f}, {0.5f, 0.0f}}},
        {eStatusEffect::SpeedDown,
         {"StatusEffect_SpeedDown", eOriginPositionType::BottomCenter, {0.0f, -16.0f}, {0.5f, 0.0f}}},
        {eStatusEffect::Sleep,
         {"StatusEffect_Sleep", eOriginPositionType::TopCenter, {0.0f, 16.0f}, {0.5f, 1.0f}}},
        {eStatusEffect::Confusion,
         {"StatusEffect_Confusion", eOriginPositionType::TopCenter, {0.0f, 16.0f}, {0.5f, 1.0f}}},
    };
    return table;
}

constexpr unsigned kIconRuns = 3;

} // namespace

// The icons of all active kinds take turns on the overlay, each for three runs of its animation.
void Actor::onStatusEffectDataChanged() {
    engine::Sprite* overlay = m_statusEffectSprite;
    std::vector<engine::FiniteTimeAction*> steps;
    for (const tStatusEffectType& effect : m_statusEffects.GetState()) {
        const auto data = statusEffectNodeData().find(effect.type);
        if (data == statusEffectNodeData().end()) {
            continue;
        }
        const tStatusEffectNodeData& place = data->second;
        engine::Animation* animation = engine::AnimationCache::instance().getAnimation(place.name);
        if (!animation || animation->getFrames().empty()) {
            engine::logAssert("onStatusEffectDataChanged", "no frames of \"%s\"; its icon is not shown",
                              place.name.c_str());
            continue;
        }
        steps.push_back(engine::CallFunc::create([overlay, place]() {
            overlay->setPosition(CalcPosition(place.offset, overlay->getParent(), place.origin));
            overlay->setAnchorPoint(place.anchor);
        }));
        steps.push_back(engine::Repeat::create(engine::Animate::create(animation), kIconRuns));
    }
    overlay->stopAllActions();
    if (steps.empty()) {
        overlay->setVisible(false);
        return;
    }
    overlay->setVisible(true);
    overlay->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
}
