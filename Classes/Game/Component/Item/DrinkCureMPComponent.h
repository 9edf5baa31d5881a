#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "DrinkCureMP": a drink that restores CureMPValue MP, or raises the maximum by AddMaxMP when MP is full.
class DrinkCureMPComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    DrinkCureMPComponent(const tUUID& item, const ValueMap& params);

    bool OnDrink(int actorIndex) override;

    float getCureMPValue() const { return m_cureMPValue; }
    float getAddMaxMP() const { return m_addMaxMP; }

private:
    float m_cureMPValue;
    float m_addMaxMP;
};
