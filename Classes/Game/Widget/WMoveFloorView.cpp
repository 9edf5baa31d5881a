/*
 * Plays the change of floor as one action sequence, put together when the view is created.
 * initializeLayout builds the backdrop, staircase, figure and label, the last three invisible;
 * initializeAnimation then queues the fades, the event, the walk, the clean-up and the view's own
 * removal. The steps work on the member pointers set by the layout, so the layout has to run
 * first. The pointers to staircase, figure and label go null once the clean-up step has run.
 */
#include "Game/Widget/WMoveFloorView.h"

#include "Engine/Action/DelayTime.h"
#include "Engine/Action/FadeActions.h"
#include "Engine/Action/InstantActions.h"
#include "Engine/Action/Repeat.h"
#include "Engine/Action/Sequence.h"
#include "Engine/Action/TargetedAction.h"
#include "Engine/Assets/SpriteFrame.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/Sprite.h"
#include "Game/Config.h"
#include "Game/GameFunctions.h"
#include "Game/Widget/WidgetParts.h"

#include <array>
#include <string>

namespace {

constexpr int kViewZ = 1000;
constexpr float kFloorTextSize = 75.0f;
const engine::Color3B kFloorTextColor(117, 197, 81);
constexpr float kFadeSeconds = 0.5f;     // the backdrop, in and out
constexpr float kShowSeconds = 0.3f;     // the staircase, the figure and the floor number fading in
constexpr float kPauseSeconds = 0.3f;    // before and after the walk
constexpr float kWalkStepSeconds = 0.2f; // each of the ten steps of a walking cycle
constexpr int kDefaultWalkLoops = 3;
constexpr int kWalkFrames = 5;
// Where the figure stands on each step of a cycle, from the staircase's centre.
const std::array<engine::ScreenPoint, 10> kWalkOffsets = {
    engine::ScreenPoint(30.0f, 94.0f),  engine::ScreenPoint(-11.0f, 109.0f),
    engine::ScreenPoint(-28.0f, 73.0f), engine::ScreenPoint(-34.0f, 49.0f),
    engine::ScreenPoint(-26.0f, 40.0f), engine::ScreenPoint(-26.0f, 41.0f),
    engine::ScreenPoint(-67.0f, 55.0f), engine::ScreenPoint(-84.0f, 20.0f),
    engine::ScreenPoint(-90.0f, -4.0f), engine::ScreenPoint(-82.0f, -12.0f),
};

std::string walkFrameName(int frame) {
    return "MoveFloorChara_" + std::to_string(frame) + ".png";
}

// A negative count would wrap to a huge number in the cast to unsigned that feeds Repeat, so the
// default replaces it. Zero passes through.
int walkLoops() {
    const int loops = Config::GetIntegerParameter("Widget/MoveFloorAnimationLoopCount", kDefaultWalkLoops);
    if (loops < 0) {
        engine::log("WMoveFloorView: Widget/MoveFloorAnimationLoopCount %d is below 0; walking %d times",
                    loops, kDefaultWalkLoops);
        return kDefaultWalkLoops;
    }
    return loops;
}

} // namespace

WMoveFloorView* WMoveFloorView::create(int floor, bool isFirst) {
    return engine::makeObject<WMoveFloorView>(floor, isFirst);
}

bool WMoveFloorView::init(int floor, bool isFirst) {
    if (!engine::Node::init()) {
        return false;
    }
    initializeLayout(floor, isFirst);
    initializeAnimation(isFirst);
    initializeTouchEvent();
    return true;
}

void WMoveFloorView::initializeLayout(int floor, bool isFirst) {
    const engine::Size visible = GetVisibleSize();
    setAnchorPoint(engine::ScreenPoint(0.5f, 0.5f));
    setLocalZOrder(kViewZ);
    setPosition(CalcPosition(engine::ScreenPoint(), nullptr, eOriginPositionType::Center));
    setContentSize(visible);

    m_backdrop = CreateBorder(visible, engine::Color3B(0, 0, 0));
    m_backdrop->setPosition(CalcPosition(engine::ScreenPoint(), this, eOriginPositionType::Center));
    // The first view gets no fade-in step, so its backdrop has to start opaque; any other starts
    // clear and is brought up by FadeIn.
    m_backdrop->setOpacity(isFirst ? 255 : 0);
    addChild(m_backdrop, 0);

    m_stairs = engine::Sprite::createWithSpriteFrameName("MoveFloorStairs.png");
    m_stairs->setPosition(
        CalcPosition(engine::ScreenPoint(-35.0f, -6.0f), m_backdrop, eOriginPositionType::Center));
    m_backdrop->addChild(m_stairs);

    m_charactor = engine::Sprite::createWithSpriteFrameName(walkFrameName(1));
    m_charactor->setPosition(CalcPosition(kWalkOffsets.front(), m_stairs, eOriginPositionType::Center));
    m_stairs->addChild(m_charactor);

    m_floorLabel = engine::Label::create(std::to_string(floor) + "F", kInterfaceFontFile, kFloorTextSize);
    m_floorLabel->setTextColor(kFloorTextColor);
    m_floorLabel->setAnchorPoint(engine::ScreenPoint(0.0f, 0.5f));
    m_floorLabel->setPosition(
        CalcPosition(engine::ScreenPoint(32.0f, 19.0f), m_backdrop, eOriginPositionType::Center));
    m_backdrop->addChild(m_floorLabel);

    // Each of the three is faded in later by an action of its own, so each needs its own opacity
    // of 0 here.
    for (engine::Node* shown : {static_cast<engine::Node*>(m_stairs), static_cast<engine::Node*>(m_charactor),
                                static_cast<engine::Node*>(m_floorLabel)}) {
        shown->setOpacity(0);
    }
}

// With the default three walking cycles the transition lasts 7.6 s, the first one 7.1 s.
void WMoveFloorView::initializeAnimation(bool isFirst) {
    std::vector<engine::FiniteTimeAction*> steps;
    if (!isFirst) {
        steps.push_back(engine::TargetedAction::create(m_backdrop, engine::FadeIn::create(kFadeSeconds)));
    }
    // Placed after the backdrop's fade and before the pictures appear, so the handler's work on
    // the floor happens behind a full backdrop.
    steps.push_back(engine::CallFunc::create([this]() { MoveFloorEvent(); }));
    // Three separate runAction calls let the fades overlap, and the sequence does not wait for
    // them. The delay that follows is as long as they are, 0.3 s, so the walk starts when they are
    // done; a longer kShowSeconds needs a longer pause.
    steps.push_back(engine::CallFunc::create([this]() {
        m_charactor->runAction(engine::FadeIn::create(kShowSeconds));
        m_stairs->runAction(engine::FadeIn::create(kShowSeconds));
        m_floorLabel->runAction(engine::FadeIn::create(kShowSeconds));
    }));
    steps.push_back(engine::DelayTime::create(kPauseSeconds));
    // The sequence runs on the view, so the walk is redirected to the figure. A cycle is 10 steps
    // of 0.2 s, so three loops take 6 s.
    steps.push_back(engine::TargetedAction::create(
        m_charactor, engine::Repeat::create(createCharactorAnimation(kWalkStepSeconds),
                                            static_cast<unsigned>(walkLoops()))));
    steps.push_back(engine::DelayTime::create(kPauseSeconds));
    steps.push_back(engine::CallFunc::create([this]() {
        m_stairs->removeFromParent(); // the figure goes with its staircase
        m_floorLabel->removeFromParent();
        // The getters hand these pointers out and createCharactorAnimation tests m_charactor, so
        // none may outlast its node's place in the view.
        m_stairs = nullptr;
        m_charactor = nullptr;
        m_floorLabel = nullptr;
    }));
    steps.push_back(engine::TargetedAction::create(m_backdrop, engine::FadeOut::create(kFadeSeconds)));
    steps.push_back(engine::RemoveSelf::create());
    runAction(engine::Sequence::create(steps));
}

engine::FiniteTimeAction* WMoveFloorView::createCharactorAnimation(float stepSecond) const {
    // Once the view has cleared its staircase there is no figure left to walk: the cycle only waits.
    if (!m_charactor) {
        engine::logAssert("createCharactorAnimation", "the figure is gone; the cycle only waits");
        return engine::DelayTime::create(stepSecond * static_cast<float>(kWalkOffsets.size()));
    }
    // The steps capture this counted reference and not the view, so a cycle still has its figure
    // after m_charactor is cleared.
    const engine::Ref<engine::Sprite> figure(m_charactor);
    std::array<engine::Ref<engine::SpriteFrame>, kWalkFrames> frames;
    for (int i = 0; i < kWalkFrames; ++i) {
        // Looked up once per cycle object, not on every step. Index 0 holds the frame named 1; a
        // missing frame stays null, and its steps only move the figure.
        frames[static_cast<size_t>(i)] =
            engine::SpriteFrameCache::instance().getSpriteFrameByName(walkFrameName(i + 1));
        if (!frames[static_cast<size_t>(i)]) {
            engine::log("WMoveFloorView: no sprite frame \"%s\"; the figure keeps the one it shows",
                        walkFrameName(i + 1).c_str());
        }
    }
    const engine::ScreenPoint stairsCentre =
        CalcPosition(engine::ScreenPoint(), m_stairs, eOriginPositionType::Center);
    std::vector<engine::FiniteTimeAction*> steps;
    for (size_t step = 0; step < kWalkOffsets.size(); ++step) {
        // Step 7, for instance, takes frames[2], which is MoveFloorChara_3.png, at the offset
        // (-84, 20).
        const engine::Ref<engine::SpriteFrame> frame = frames[step % kWalkFrames];
        const engine::ScreenPoint at = stairsCentre + kWalkOffsets[step];
        steps.push_back(engine::CallFunc::create([figure, frame, at]() {
            if (frame) {
                figure->setSpriteFrame(frame.get());
            }
            figure->setPosition(at);
        }));
        steps.push_back(engine::DelayTime::create(stepSecond));
    }
    return engine::Sequence::create(steps);
}

void WMoveFloorView::initializeTouchEvent() {
    // With no callbacks, input is claimed but nothing reacts to it; the sequence alone ends the
    // view.
    ListenToEveryTouch(this, nullptr);
    ListenToEveryKey(this, nullptr);
}
