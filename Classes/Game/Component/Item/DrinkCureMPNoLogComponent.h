#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "DrinkCureMPNoLog": a drink that also restores CureMPValue MP, without a log line of its own.
class DrinkCureMPNoLogComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    DrinkCureMPNoLogComponent(const tUUID& item, const ValueMap& params);

    bool OnDrink(int actorIndex) override;

    float getCureMPValue() const { return m_cureMPValue; }

private:
    float m_cureMPValue;
};
