/*
 * Turns the "READ" command into a use of the item, with OnRead as the effect to run.
 */
#include "Game/Component/Item/CommonReadComponent.h"

#include "Game/Component/Item/ItemEffects.h"

const std::string CommonReadComponent::COMPONENT_NAME =
    RegisterItemComponent<CommonReadComponent>("CommonRead");

bool CommonReadComponent::OnUse(const std::string& command, int actorIndex) {
    // Any other command stops at the comparison, so CarryOutItemUse is not called.
    return command == "READ" && CarryOutItemUse(itemUUID, actorIndex, "27", &ItemComponent::OnRead);
}
