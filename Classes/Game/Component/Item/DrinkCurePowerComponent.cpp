#include "Game/Component/Item/DrinkCurePowerComponent.h"

#include "Game/Component/Item/ItemEffects.h"
#include "Game/Object/Actor.h"

const std::string DrinkCurePowerComponent::COMPONENT_NAME =
    RegisterItemComponent<DrinkCurePowerComponent>("DrinkCurePower");

bool DrinkCurePowerComponent::OnDrink(int actorIndex) {
    Actor* drinker = FindItemUser(actorIndex, "OnDrink");
    if (!drinker) {
        return false;
    }
    const int power = static_cast<int>(drinker->GetParameterValue("Power"));
    const int max = static_cast<int>(drinker->GetParameterValue("MaxPower"));
    ValueMap tags = {{"<Self>", drinker->GetActorName()}};
    if (power == max) {
        GetGameManager()->LogMessage("37", tags);
        return false;
    }
    drinker->UpdateParameterValue("Power", Actor::eParamOperator::Add, static_cast<float>(max - power));
    tags["<Value>"] = max - power;
    GetGameManager()->LogMessage("23", tags);
    return false;
}
