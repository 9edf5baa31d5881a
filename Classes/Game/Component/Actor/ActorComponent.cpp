/*
 * Finds a component's actor through a checked cast of its owner.
 */
#include "Game/Component/Actor/ActorComponent.h"

#include "Game/Object/Actor.h"

Actor* ActorComponent::getParentActor() const {
    return dynamic_cast<Actor*>(getOwner());
}
