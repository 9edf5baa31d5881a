#include "Game/Component/Item/CommonDrinkComponent.h"

const std::string CommonDrinkComponent::COMPONENT_NAME =
    RegisterItemComponent<CommonDrinkComponent>("CommonDrink");
