#include "Game/Component/Item/CommonShotComponent.h"

const std::string CommonShotComponent::COMPONENT_NAME =
    RegisterItemComponent<CommonShotComponent>("CommonShot");
