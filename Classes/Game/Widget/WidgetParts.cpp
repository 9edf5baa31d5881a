#include "Game/Widget/WidgetParts.h"

#include "Engine/Scene/Label.h"
#include "Engine/Scene/Sprite.h"
#include "Game/Object/GameManager.h"

engine::Label* CreateInterfaceLabel(const std::string& text, float fontSize, const engine::Color3B& color) {
    engine::Label* label = engine::Label::create(text, kInterfaceFontFile, fontSize);
    label->setTextColor(color);
    return label;
}

engine::Sprite* AddButton(engine::Node* parent, const std::string& frameName, eOriginPositionType origin,
                          const engine::ScreenPoint& offset, int z) {
    engine::Sprite* button = engine::Sprite::createWithSpriteFrameName(frameName);
    button->setPosition(CalcPosition(offset, parent, origin));
    parent->addChild(button, z);
    return button;
}

void AddAtCentre(engine::Node* parent, engine::Node* child, const engine::ScreenPoint& offset) {
    child->setPosition(CalcPosition(offset, parent, eOriginPositionType::Center));
    parent->addChild(child);
}

void PlayConfirmSound() {
    if (const GameManager* manager = GetGameManager()) {
        manager->PlaySE(eSEType::PressOK);
    }
}
