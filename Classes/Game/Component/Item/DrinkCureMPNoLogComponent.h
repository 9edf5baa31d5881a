#pragma once

#include "Game/Component/Item/ItemComponent.h"

// "DrinkCureMPNoLog": a drink that also restores CureMPValue MP, without a log line of its own. Its effect
// comes with the item commands.
class DrinkCureMPNoLogComponent : public ItemComponent {
public:
    static const std::string COMPONENT_NAME;

    DrinkCureMPNoLogComponent(const tUUID& item, const ValueMap& params);

    float getCureMPValue() const { return m_cureMPValue; }

private:
    float m_cureMPValue;
};
