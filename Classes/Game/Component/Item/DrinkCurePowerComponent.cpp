#include "Game/Component/Item/DrinkCurePowerComponent.h"

const std::string DrinkCurePowerComponent::COMPONENT_NAME =
    RegisterItemComponent<DrinkCurePowerComponent>("DrinkCurePower");
