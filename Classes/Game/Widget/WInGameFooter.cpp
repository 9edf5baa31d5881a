/*
 * Builds the strip's children once and turns touches on its two buttons into delegate calls. The
 * layout has to come before the touch listener in use, because both touch handlers hit-test the
 * button pointers that the layout stores. Whether the foot button answers is not kept as state: it
 * is worked out from the game manager, the player and the map at the moment of release.
 */
#include "Game/Widget/WInGameFooter.h"

#include "Engine/Scene/Label.h"
#include "Engine/Scene/Sprite.h"
#include "Game/GameFunctions.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"
#include "Game/Object/Map.h"
#include "Game/Widget/MessageLogView.h"
#include "Game/Widget/WidgetParts.h"

namespace {

constexpr float kHeight = 128.0f;
constexpr float kCaptionSize = 24.0f;
// Both buttons wear the plain look for good; the footer never shows whether the foot button answers.
const char* const kButtonFrame = "ButtonBG_M_Disable.png";

} // namespace

WInGameFooter* WInGameFooter::create() {
    return engine::makeObject<WInGameFooter>();
}

bool WInGameFooter::init() {
    if (!engine::Node::init()) {
        return false;
    }
    initializeLayout();
    initializeTouchEvent();
    return true;
}

void WInGameFooter::initializeLayout() {
    PlaceStrip(this, kHeight, eOriginPositionType::BottomCenter);

    m_messageLogView = MessageLogView::create();
    m_messageLogView->setAnchorPoint(engine::ScreenPoint(0.5f, 0.0f));
    m_messageLogView->setPosition(
        CalcPosition(engine::ScreenPoint(), this, eOriginPositionType::BottomCenter));
    addChild(m_messageLogView);

    m_footButton =
        AddButton(this, kButtonFrame, eOriginPositionType::BottomRight, engine::ScreenPoint(-82.0f, 58.0f));
    AddAtCentre(m_footButton, CreateInterfaceLabel("Foot", kCaptionSize));

    m_shortcutButton =
        AddButton(this, kButtonFrame, eOriginPositionType::BottomLeft, engine::ScreenPoint(82.0f, 58.0f));
    AddAtCentre(m_shortcutButton, engine::Sprite::createWithSpriteFrameName("ArrowIcon.png"));
}

void WInGameFooter::initializeTouchEvent() {
    AddSwallowingTouchListener(
        this, [this](engine::Touch* touch) { return onTouchBegan(touch); },
        [this](engine::Touch* touch) { onTouchEnded(touch); });
}

bool WInGameFooter::onTouchBegan(engine::Touch* touch) {
    return NodeHitTest(m_footButton, touch) || NodeHitTest(m_shortcutButton, touch);
}

// The release is tested afresh, whichever button the touch began on: pressed on one and let go on
// the other, it fires the second, and let go beside both it fires nothing.
void WInGameFooter::onTouchEnded(engine::Touch* touch) {
    if (NodeHitTest(m_footButton, touch) && isFootButtonEnabled()) {
        PlayConfirmSound();
        FootButtonEvent();
    } else if (NodeHitTest(m_shortcutButton, touch)) {
        ShortcutButtonEvent();
    }
}

// A missing manager, player or map counts as no item, so the button stays silent outside a run.
// GetItem needs somewhere to put the item, but only its result matters here.
bool WInGameFooter::isFootButtonEnabled() const {
    const GameManager* manager = GetGameManager();
    const Actor* player = manager ? manager->GetActor(0) : nullptr;
    const Map* map = manager ? manager->GetMapInstance() : nullptr;
    tMapItemData lying;
    return player && map && map->GetItem(lying, player->GetCurrentIndex());
}
