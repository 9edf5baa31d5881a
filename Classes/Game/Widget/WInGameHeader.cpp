/*
 * Builds the top strip and keeps its labels and bars in step with the run. Figures arrive by two
 * paths that end in the same refresh methods: events of the game manager, which carry single
 * changes, and ShowRunAsItStands, which reads everything at once. The refresh methods read the
 * player itself rather than an event's value, because a gauge needs both the current value and its
 * maximum. Touches run separately from this and only raise the button events.
 */
#include "Game/Widget/WInGameHeader.h"

#include "Engine/Scene/Label.h"
#include "Engine/Scene/Sprite.h"
#include "Game/GameFunctions.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"
#include "Game/Widget/WidgetParts.h"

#include <vector>

namespace {

constexpr float kHeight = 150.0f;
constexpr float kBackgroundScale = 2.0f;
constexpr float kCaptionSize = 24.0f;
constexpr float kFloorSize = 50.0f;
const engine::Size kGaugeSize(220.0f, 12.0f);
const engine::Color3B kFloorColor(153, 192, 164);
const engine::Color3B kLevelColor(197, 206, 124);
const engine::Color3B kGaugeFrameColor(164, 164, 164);
const engine::Color3B kHitPointColor(197, 206, 124);
const engine::Color3B kMagicPointColor(121, 86, 151);
constexpr float kHitPointRow = -44.0f;
constexpr float kMagicPointRow = -72.0f;

// The integer part, as the header shows every figure (15.9 shows 15).
std::string integerText(float value) {
    // The cast cuts towards zero, so -0.5 shows 0. The value must be finite and within the range
    // of long long, or the cast is undefined.
    return std::to_string(static_cast<long long>(value));
}

// How full a gauge is. A maximum of 0 or less has nothing to fill: the bar is empty rather than
// stretched without end (or not a number) across the screen.
float fillRatio(float value, float maximum) {
    // 7.5 of 15 gives 0.5, which used as the X scale leaves 110 of the gauge's 220 points.
    return maximum > 0.0f ? value / maximum : 0.0f;
}

} // namespace

WInGameHeader* WInGameHeader::create() {
    return engine::makeObject<WInGameHeader>();
}

bool WInGameHeader::init() {
    if (!engine::Node::init()) {
        return false;
    }
    // The layout stores the buttons that the touch handlers hit-test, so it runs before the
    // listener is registered.
    initializeLayout();
    initializeTouchEvent();
    return true;
}

void WInGameHeader::initializeLayout() {
    PlaceStrip(this, kHeight, eOriginPositionType::TopCenter);

    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("HeaderBG.png");
    // Hung by its top right corner, the doubled background grows to the left and downwards, away
    // from the screen's corner.
    background->setAnchorPoint(engine::ScreenPoint(1.0f, 1.0f));
    background->setScale(kBackgroundScale);
    background->setPosition(CalcPosition(engine::ScreenPoint(), this, eOriginPositionType::TopRight));
    addChild(background, 0);

    m_logButton = AddButton(this, "ButtonBG_M_Enable.png", eOriginPositionType::TopRight,
                            engine::ScreenPoint(-82.0f, -58.0f), 1);
    engine::Label* logCaption = CreateInterfaceLabel("Log\nText", kCaptionSize);
    logCaption->setHorizontalAlignment(engine::TextHAlign::Center);
    logCaption->setLineHeight(28.0f);
    AddAtCentre(m_logButton, logCaption, engine::ScreenPoint(-2.0f, 4.0f));

    // The texts given here and below are placeholders: they stand until an event or
    // ShowRunAsItStands replaces them.
    m_floorLabel = CreateInterfaceLabel("1F", kFloorSize, kFloorColor);
    // Anchored at its right end, the label keeps its "F" in place and grows to the left when the
    // floor gains a digit, from "9F" to "10F".
    m_floorLabel->setAnchorPoint(engine::ScreenPoint(1.0f, 0.5f));
    m_floorLabel->setPosition(
        CalcPosition(engine::ScreenPoint(122.0f, -55.0f), this, eOriginPositionType::TopLeft));
    addChild(m_floorLabel, 1);

    m_levelLabel = CreateInterfaceLabel("LV.1", kCaptionSize, kLevelColor);
    m_levelLabel->setAnchorPoint(engine::ScreenPoint(0.0f, 0.5f));
    m_levelLabel->setPosition(
        CalcPosition(engine::ScreenPoint(41.0f, -92.0f), this, eOriginPositionType::TopLeft));
    addChild(m_levelLabel, 1);

    m_mapButton = AddButton(this, "ButtonBG_S.png", eOriginPositionType::TopLeft,
                            engine::ScreenPoint(76.0f, -131.0f), 1);
    AddAtCentre(m_mapButton, CreateInterfaceLabel("MAP", kCaptionSize));

    m_hitPointBar = addGauge("HP", kHitPointRow, kHitPointColor);
    m_hitPointLabel = CreateInterfaceLabel("15/15", kCaptionSize);
    m_hitPointLabel->setAnchorPoint(engine::ScreenPoint(1.0f, 0.5f));
    m_hitPointLabel->setPosition(
        CalcPosition(engine::ScreenPoint(123.0f, -24.0f), this, eOriginPositionType::TopCenter));
    addChild(m_hitPointLabel, 1);
    m_magicPointBar = addGauge("MP", kMagicPointRow, kMagicPointColor);

    // Comes last because the handlers write to the labels and bars without checking them for null;
    // all of those exist by now.
    subscribeToGameManager();
}

engine::Node* WInGameHeader::addGauge(const std::string& caption, float offsetY,
                                      const engine::Color3B& barColor) {
    engine::Label* captionLabel = CreateInterfaceLabel(caption, kCaptionSize);
    captionLabel->setPosition(
        CalcPosition(engine::ScreenPoint(-122.0f, offsetY), this, eOriginPositionType::TopCenter));
    addChild(captionLabel, 1);

    // Frame and bar have the same size, so a full bar covers its frame and the frame's colour
    // appears only where the bar has shrunk.
    engine::Sprite* frame = CreateBorder(kGaugeSize, kGaugeFrameColor);
    frame->setPosition(
        CalcPosition(engine::ScreenPoint(12.0f, offsetY), this, eOriginPositionType::TopCenter));
    addChild(frame, 1);
    engine::Sprite* bar = CreateBorder(kGaugeSize, barColor);
    // Scaling works from the anchor: with it on the left edge, setScaleX shortens the bar from the
    // right. A centred anchor would shrink it from both ends.
    bar->setAnchorPoint(engine::ScreenPoint(0.0f, 0.5f));
    // The bar is the frame's child, so its position is worked out against the frame and not
    // against the header.
    bar->setPosition(CalcPosition(engine::ScreenPoint(), frame, eOriginPositionType::CenterLeft));
    frame->addChild(bar, 1);
    return bar;
}

void WInGameHeader::subscribeToGameManager() {
    GameManager* manager = GetGameManager();
    // With no manager the header still works as a view, but it follows no events.
    if (!manager) {
        return;
    }
    // The handlers capture this, so the subscriptions must not outlive the header; that is why
    // they are gathered in a member.
    m_subscriptions += manager->FloorChangedEvent.Subscribe([this](int floor) { onFloorChanged(floor); });
    m_subscriptions += manager->ActorParameterChangedEvent.Subscribe(
        [this](int actorIndex, const std::string& name, float oldValue, float newValue) {
            onActorParameterChanged(actorIndex, name, oldValue, newValue);
        });
}

void WInGameHeader::initializeTouchEvent() {
    AddSwallowingTouchListener(
        this, [this](engine::Touch* touch) { return onTouchBegan(touch); },
        [this](engine::Touch* touch) { onTouchEnded(touch); });
}

void WInGameHeader::onFloorChanged(int floor) {
    m_floorLabel->setString(std::to_string(floor) + "F");
}

void WInGameHeader::onActorParameterChanged(int actorIndex, const std::string& name, float /*oldValue*/,
                                            float newValue) {
    if (!IsPlayerIndex(actorIndex)) {
        return;
    }
    // The gauges are read from the actor, so it must already hold the new value when the event is
    // raised. If MaxHP goes from 15 to 20 while HP is 15, the bar scales to 0.75 and the figures
    // read "15/20". Level needs no second value and takes newValue directly.
    const GameManager* manager = GetGameManager();
    const Actor* player = manager ? manager->GetActor(actorIndex) : nullptr;
    if (!player) {
        return;
    }
    if (name == "HP" || name == "MaxHP") {
        refreshHitPoints(*player);
    } else if (name == "MP" || name == "MaxMP") {
        refreshMagicPoints(*player);
    } else if (name == "Level") {
        m_levelLabel->setString("LV." + integerText(newValue));
    }
}

void WInGameHeader::ShowRunAsItStands() {
    const GameManager* manager = GetGameManager();
    // Stays empty without a manager, so the one check below covers that case as well as a run with
    // no actors. The floor is shown even when there is no actor to read.
    std::vector<Actor*> actors;
    if (manager) {
        manager->GetAllActor(actors);
        onFloorChanged(manager->GetCurrentFloor());
    }
    if (actors.empty() || !actors.front()) {
        return;
    }
    // The first actor in the list is taken to be the player, so GetAllActor has to deliver it at
    // the front.
    refreshHitPoints(*actors.front());
    refreshMagicPoints(*actors.front());
    m_levelLabel->setString("LV." + integerText(actors.front()->GetParameterValue("Level")));
}

void WInGameHeader::refreshHitPoints(const Actor& player) {
    const float hitPoints = player.GetParameterValue("HP");
    const float maximum = player.GetParameterValue("MaxHP");
    m_hitPointBar->setScaleX(fillRatio(hitPoints, maximum));
    m_hitPointLabel->setString(integerText(hitPoints) + "/" + integerText(maximum));
}

void WInGameHeader::refreshMagicPoints(const Actor& player) {
    m_magicPointBar->setScaleX(fillRatio(player.GetParameterValue("MP"), player.GetParameterValue("MaxMP")));
}

bool WInGameHeader::onTouchBegan(engine::Touch* touch) {
    return NodeHitTest(m_logButton, touch) || NodeHitTest(m_mapButton, touch);
}

void WInGameHeader::onTouchEnded(engine::Touch* touch) {
    // The place of release decides, not the button first pressed: a touch that slides from log to
    // map raises MapButtonEvent.
    if (NodeHitTest(m_logButton, touch)) {
        PlayConfirmSound();
        LogButtonEvent();
    } else if (NodeHitTest(m_mapButton, touch)) {
        PlayConfirmSound();
        MapButtonEvent();
    }
}
