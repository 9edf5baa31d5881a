/*
 * Fills Power by adding exactly what is missing, so the effect needs no parameter of its own.
 */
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
    const int missing = MissingAmount(*drinker, "Power", "MaxPower");
    if (missing == 0) {
        // Full Power brings only this message; the maximum stays as it is, unlike with
        // DrinkPowerPlus.
        GetGameManager()->LogMessage("37", {{"<Self>", drinker->GetActorName()}});
        return false;
    }
    // With Power 60 of 100, 40 is both added and logged.
    drinker->UpdateParameterValue("Power", Actor::eParamOperator::Add, static_cast<float>(missing));
    GetGameManager()->LogMessage("23", {{"<Self>", drinker->GetActorName()}, {"<Value>", missing}});
    return false;
}
