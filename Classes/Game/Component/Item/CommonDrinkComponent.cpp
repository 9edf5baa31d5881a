#include "Game/Component/Item/CommonDrinkComponent.h"

#include "Game/Component/Item/ItemEffects.h"

const std::string CommonDrinkComponent::COMPONENT_NAME =
    RegisterItemComponent<CommonDrinkComponent>("CommonDrink");

// The effects run before the potion is gone, so they may still look at it; the cure sound plays once
// however many effects the drink has.
bool CommonDrinkComponent::OnUse(const std::string& command, int actorIndex) {
    if (command != "DRINK" || !CarryOutItemUse(itemUUID, actorIndex, "9", &ItemComponent::OnDrink)) {
        return false;
    }
    GetGameManager()->PlaySE(eSEType::Cure);
    return true;
}
