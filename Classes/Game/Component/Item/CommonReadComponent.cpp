#include "Game/Component/Item/CommonReadComponent.h"

const std::string CommonReadComponent::COMPONENT_NAME =
    RegisterItemComponent<CommonReadComponent>("CommonRead");
