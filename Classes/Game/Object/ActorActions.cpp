#include "Game/Object/Actor.h"

#include "Engine/Action/Animate.h"
#include "Engine/Action/DelayTime.h"
#include "Engine/Action/InstantActions.h"
#include "Engine/Action/MoveActions.h"
#include "Engine/Action/Repeat.h"
#include "Engine/Action/Sequence.h"
#include "Engine/Assets/Animation.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/Sprite.h"
#include "Game/GameFunctions.h"
#include "Game/Object/GameManager.h"

#include <algorithm>
#include <array>

namespace {

// Energy gained per turn by energy speed / 10; an action costs 10.
constexpr std::array<int, 4> kEnergyGain = {5, 10, 20, 30};
constexpr int kActionCost = 10;

// Melee damage scale by 8 ± the power effects' levels; index 8 is an ordinary blow.
constexpr std::array<float, 17> kPowerMultiplier = {0.01f, 0.03f, 0.05f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 1.0f,
                                                    1.5f,  2.0f,  2.5f,  3.0f, 3.5f, 4.0f, 4.5f, 5.0f};
constexpr int kPlainBlow = 8;

// Half the way to the neighbouring cell in each direction, in points.
constexpr std::array<engine::ScreenPoint, 6> kLunge = {
    engine::ScreenPoint(-41.0f, 16.0f), engine::ScreenPoint(0.0f, 31.0f),
    engine::ScreenPoint(41.0f, 16.0f),  engine::ScreenPoint(-41.0f, -16.0f),
    engine::ScreenPoint(0.0f, -31.0f),  engine::ScreenPoint(41.0f, -16.0f),
};

constexpr float kWaitSeconds = 0.1f;
constexpr uint8_t kBlinkFaded = 15;
constexpr uint8_t kOpaque = 255;

bool isFacing(eDirection direction) {
    return direction >= eDirection::left_back && direction <= eDirection::right_front;
}

// Actions the turn loop waits for. Without a game manager nothing would ever finish them.
void runForTurn(engine::Node* node, engine::FiniteTimeAction* action) {
    GameManager* manager = GetGameManager();
    if (!manager) {
        engine::logAssert("RunActorAction", "no game manager runs the actions of the turn");
        return;
    }
    manager->RunActorAction(node, action);
}

} // namespace

// --- What the turn loop asks ---

bool Actor::IsPossibleAction() const {
    return m_actionEnergy >= kActionCost && !IsDead();
}

// An actor without a control component (a name the data misspelt) answers at once and then only
// waits, as a sleeping one does, so that it never holds the turn up.
void Actor::requestAction() {
    bool ready = isAvailableStatusEffect(eStatusEffect::Sleep) || !hasControlComponent();
    if (!ready) {
        for (ActorComponent* control : getComponents(ActorComponent::eComponentType::ActionControl)) {
            ready = control->RequestAction() || ready;
        }
    }
    if (ready) {
        RequestActionResponseEvent(m_index);
    }
}

void Actor::execAction() {
    if (!IsPossibleAction()) {
        return;
    }
    m_actionEnergy -= kActionCost;
    m_actionFinished = false;
    if (isAvailableStatusEffect(eStatusEffect::Sleep) || !hasControlComponent()) {
        Wait();
        return;
    }
    for (ActorComponent* control : getComponents(ActorComponent::eComponentType::ActionControl)) {
        control->ExecAction();
    }
}

eActorActionType Actor::getActionType() const {
    const std::vector<ActorComponent*> controls =
        getComponents(ActorComponent::eComponentType::ActionControl);
    return controls.empty() ? eActorActionType::Concurrent : controls.front()->GetActionType();
}

void Actor::ClearAction() {
    for (ActorComponent* control : getComponents(ActorComponent::eComponentType::ActionControl)) {
        control->ClearAction();
    }
}

// Stacked speed effects, or a speed of 40 or more in the data, would read past the table: the
// gain stays between the slowest and the fastest entry.
void Actor::cureActionEnergy() {
    int index = m_energySpeed / 10;
    index += std::min(m_statusEffects.Level(eStatusEffect::SpeedUp), 2);
    index -= std::min(m_statusEffects.Level(eStatusEffect::SpeedDown), 2);
    index = std::clamp(index, 0, static_cast<int>(kEnergyGain.size()) - 1);
    m_actionEnergy += kEnergyGain[static_cast<size_t>(index)];
}

void Actor::OnTurnEnded() {
    updateStatusEffect();
}

// --- Actions ---

void Actor::MoveBy(const engine::ScreenPoint& delta) {
    runForTurn(this,
               engine::Sequence::create(engine::MoveBy::create(m_actionTime, delta),
                                        engine::CallFunc::create([this]() { runSpriteAnimation("wait"); }),
                                        engine::CallFunc::create([this]() { onActionFinished(); })));
    const eDirection facing = CalcDirection(static_cast<int>(delta.x), static_cast<int>(delta.y));
    if (facing != eDirection::none) {
        m_direction = facing;
    }
    runSpriteAnimation("walk");
}

void Actor::AttackTo(eDirection direction) {
    const bool facing = isFacing(direction);
    const engine::ScreenPoint lunge = facing ? kLunge[static_cast<size_t>(direction)] : engine::ScreenPoint();
    const float half = m_actionTime / 2.0f;
    runForTurn(this,
               engine::Sequence::create(engine::MoveBy::create(half, lunge),
                                        engine::MoveBy::create(half, -lunge), engine::DelayTime::create(0.0f),
                                        engine::CallFunc::create([this]() { runSpriteAnimation("wait"); }),
                                        engine::CallFunc::create([this]() { onActionFinished(); })));
    runSpriteAnimation("attack");
    if (!facing) {
        // A lunge at no neighbour: the offset of such a direction would point at the actor itself.
        engine::logAssert("AttackTo", "direction %d has no neighbouring cell", static_cast<int>(direction));
        return;
    }
    GameManager* manager = GetGameManager();
    if (!manager) {
        return;
    }
    Actor* target = manager->GetActor(m_currentIndex + CalcDirectionToMapOffset(direction));
    // A body lying there until the turn end is no target: the lunge hits nothing.
    if (!target || target->IsDead()) {
        return;
    }
    Attack(m_index, target->getIndex(), meleeDamageTo(*target));
    manager->PlaySE(eSEType::CommonDamage);
}

// A blow that hits always does at least 1.
int Actor::meleeDamageTo(const Actor& target) const {
    const GameManager* manager = GetGameManager();
    const int value = manager ? manager->CalculateDamageValue(this, &target) : 0;
    const int index = kPlainBlow + std::min(m_statusEffects.Level(eStatusEffect::PowerUp), 8) -
                      std::min(m_statusEffects.Level(eStatusEffect::PowerDown), 8);
    const float scaled = static_cast<float>(value) * kPowerMultiplier[static_cast<size_t>(index)];
    return scaled < 1.0f ? 1 : static_cast<int>(scaled);
}

void Actor::Wait() {
    finishActionAfter(kWaitSeconds);
}

void Actor::finishActionAfter(float seconds) {
    runForTurn(this, engine::Sequence::create(engine::DelayTime::create(seconds),
                                              engine::CallFunc::create([this]() { onActionFinished(); })));
}

void Actor::setDirection(eDirection direction) {
    if (!isFacing(direction)) {
        engine::logAssert("setDirection", "direction %d is no facing; keeping %d",
                          static_cast<int>(direction), static_cast<int>(m_direction));
        return;
    }
    m_direction = direction;
    runSpriteAnimation("wait");
}

// An action or facing the list does not name keeps the body as it is, reported once per actor and
// action, so that broken data leaves the actor standing rather than failing every turn.
void Actor::runSpriteAnimation(const std::string& name) {
    const auto action = m_actionList.find(name);
    const auto facing = static_cast<size_t>(m_direction);
    engine::Animation* animation = nullptr;
    if (action != m_actionList.end() && facing < action->second.animationNames.size()) {
        animation = engine::AnimationCache::instance().getAnimation(action->second.animationNames[facing]);
    }
    if (!animation) {
        if (m_reportedAnimations.insert(name).second) {
            engine::logAssert("runSpriteAnimation", "\"%s\" has no animation for \"%s\"; it stands still",
                              getCharacterId().c_str(), name.c_str());
        }
        return;
    }
    m_bodySprite->stopAllActions();
    m_bodySprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}

void Actor::onActionFinished() {
    m_actionFinished = true;
    for (ActorComponent* control : getComponents(ActorComponent::eComponentType::ActionControl)) {
        m_actionFinished = m_actionFinished && control->IsActionFinished();
    }
    if (!m_actionFinished) {
        return;
    }
    ActionFinishedEvent();
    setVisible(true);
    for (ActorComponent* control : getComponents(ActorComponent::eComponentType::ActionControl)) {
        if (control->IsLastActionMove()) {
            arriveOnItem();
            return;
        }
    }
}

// --- Being hit ---

void Actor::Blink(int /*count*/) {
    const float quarter = m_actionTime / 4.0f;
    engine::Sprite* body = m_bodySprite;
    auto opacity = [body](uint8_t value) {
        return engine::CallFunc::create([body, value]() { body->setOpacity(value); });
    };
    runSpriteAnimation("wait");
    runForTurn(this, engine::Sequence::create(engine::DelayTime::create(quarter), opacity(kBlinkFaded),
                                              engine::DelayTime::create(quarter), opacity(kOpaque),
                                              engine::DelayTime::create(quarter), opacity(kBlinkFaded),
                                              engine::DelayTime::create(quarter), opacity(kOpaque),
                                              engine::CallFunc::create([this]() { onDamaged(); })));
}

// The effect lasts one action second whatever its frame count; the cached animation is left as it is
// for the other actors that play it.
void Actor::AddDamageEffect() {
    const GameManager* manager = GetGameManager();
    engine::Animation* cached =
        engine::AnimationCache::instance().getAnimation(m_parameters.Record().DamageEffectName);
    if (!manager || !cached || cached->getFrames().empty()) {
        engine::logAssert("AddDamageEffect", "no animation \"%s\" to show a hit on \"%s\"",
                          m_parameters.Record().DamageEffectName.c_str(), getCharacterId().c_str());
        return;
    }
    std::vector<engine::SpriteFrame*> frames;
    for (const engine::Ref<engine::SpriteFrame>& frame : cached->getFrames()) {
        frames.push_back(frame.get());
    }
    engine::Animation* animation =
        engine::Animation::create(frames, manager->GetActionSecond() / static_cast<float>(frames.size()));
    engine::Sprite* effect = engine::Sprite::create();
    effect->setBlendMode(engine::BlendMode::Premultiplied);
    effect->setPosition(CalcPosition(engine::ScreenPoint(), this, eOriginPositionType::Center));
    addChild(effect, m_bodySprite->getLocalZOrder() + 1);
    runForTurn(effect,
               engine::Sequence::create(engine::Animate::create(animation), engine::RemoveSelf::create()));
}
