#include "Game/Widget/WindowParts.h"

#include "Engine/Input/TouchListener.h"
#include "Engine/Scene/Label.h"
#include "Engine/Scene/NineSliceSprite.h"
#include "Game/GameFunctions.h"
#include "Game/Object/GameManager.h"

#include <utility>

const char* const kWindowFont = "fonts/mplus-2p-regular.ttf";

namespace {

const engine::Rect kPanelCentre(31.0f, 31.0f, 2.0f, 2.0f);
const engine::Rect kButtonCentre(49.0f, 48.0f, 1.0f, 2.0f);
constexpr uint8_t kBackdropOpacity = 178;

} // namespace

engine::NineSliceSprite* CreateWindowPanel(const engine::Size& size) {
    engine::NineSliceSprite* panel =
        engine::NineSliceSprite::createWithSpriteFrameName("ItemDetailWindowBG.png", kPanelCentre);
    panel->setContentSize(size);
    return panel;
}

engine::NineSliceSprite* CreateRowButton(const std::string& frameName, const engine::Size& size) {
    engine::NineSliceSprite* button =
        engine::NineSliceSprite::createWithSpriteFrameName(frameName, kButtonCentre);
    button->setContentSize(size);
    return button;
}

engine::Sprite* CreateBackdrop(const engine::ScreenPoint& centre) {
    engine::Sprite* backdrop = CreateBorder(GetVisibleSize(), engine::Color3B(0, 0, 0));
    backdrop->setOpacity(kBackdropOpacity);
    backdrop->setPosition(centre);
    return backdrop;
}

engine::Label* AddCentredLabel(engine::Node* parent, const std::string& text, float size,
                               const engine::ScreenPoint& offset) {
    engine::Label* label = engine::Label::create(text, kWindowFont, size);
    label->setPosition(CalcPosition(offset, parent, eOriginPositionType::Center));
    parent->addChild(label);
    return label;
}

void ListenToEveryTouch(engine::Node* node, std::function<void(engine::Touch*)> onEnded) {
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::TouchEvent*) { return true; };
    listener->onTouchEnded = [handler = std::move(onEnded)](engine::Touch* touch, engine::TouchEvent*) {
        handler(touch);
    };
    node->addTouchListener(listener);
}

void PlayConfirmSound() {
    if (const GameManager* manager = GetGameManager()) {
        manager->PlaySE(eSEType::PressOK);
    }
}
