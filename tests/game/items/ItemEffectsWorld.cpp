/*
 * Builds the world the item-effect tests run in and drives the hero through it one turn at a time.
 * A test's lambda goes into the hero's CommandControl, the hero's action request is answered, and
 * frames are stepped until the count of ended turns rises. Using, throwing and shooting are thin
 * wrappers over that one path. The remaining helpers read back what the turn left in the item
 * registry, on the floor, in the message log and in the sound log.
 */
#include "game/items/ItemEffectsWorld.h"

#include "Engine/Assets/Assets.h"
#include "Game/GameInstance.h"
#include "Game/Object/GameManager.h"
#include "Game/Object/Map.h"
#include "Game/TObjectFactory.h"

namespace itemtest {

// Registration is a side effect of initialising this static, so the factory knows the name without
// any set-up code calling it.
const std::string CommandControl::COMPONENT_NAME = TObjectFactory<ActorComponent*>::getInstance()->Register(
    "item_effects_command", []() -> ActorComponent* { return CommandControl::create(); });

CommandControl* CommandControl::create() {
    return engine::makeObject<CommandControl>();
}

void CommandControl::ExecAction() {
    // The command is taken out and cleared before it runs, so it is carried out once and a later
    // action without a new command falls through to Wait. The local copy also keeps the callable
    // alive if the command itself sets another one.
    const std::function<void(Actor&)> run = std::move(command);
    command = nullptr;
    if (run) {
        run(*getParentActor());
    } else {
        getParentActor()->Wait();
    }
}

void HitWatch::look() {
    constexpr uint8_t kFaded = 15;
    // Both flags latch: once true they stay true. A fade or an effect lasts only briefly, so this
    // has to be called on every frame of the turn, not after it.
    blinked = blinked || actor->getBodySprite()->getOpacity() == kFaded;
    // The body sprite (and the status overlay under it) are the actor's own children; a damage
    // effect is one more, for one action second.
    showedDamage = showedDamage || actor->getChildrenCount() > 1;
}

void ItemEffectsWorld::SetUp() {
    FloorWorld::SetUp();
    engine::Assets::instance().setSearchPaths(
        {std::string(GLOOMHOLD_FIXTURES) + "/game/item-effects", GLOOMHOLD_RESOURCES});
    // Comes after the search paths are set, so an instance made from here on starts under them and
    // not under those of the base set-up.
    GameInstance::DestroyInstance();
    manager->LoadFrameAnimationList("FrameAnimations/Darts.json");
    manager->LoadFrameAnimationList("FrameAnimations/MagicGunBullet.json");
    layer = engine::Node::create();
    scene->addChild(layer);
    // The fixture lists nothing to drop or spawn on a floor: the view comes with an empty floor.
    map().InitializeView(layer, nullptr);
    ASSERT_TRUE(map().getItems().empty());
    hero = place("Hero", kHeroCell);
    ASSERT_NE(hero, nullptr);
    hero->setDirection(eDirection::back);
}

bool ItemEffectsWorld::act(const std::function<void(Actor&)>& command,
                           const std::function<void()>& everyFrame) {
    auto* control = dynamic_cast<CommandControl*>(
        hero->getComponents(ActorComponent::eComponentType::ActionControl).front());
    control->command = command;
    // Read before the request, so a turn that ends inside the call below still counts.
    const int before = turnsEnded;
    hero->RequestActionResponseEvent(hero->getIndex());
    return stepUntil([&]() {
        if (everyFrame) {
            // Runs ahead of the turn check, so the frame in which the turn ends is looked at too.
            everyFrame();
        }
        return turnsEnded > before;
    });
}

bool ItemEffectsWorld::use(const tUUID& item, const std::string& command) {
    return act([item, command](Actor& actor) { actor.UseItem(item, command); });
}

bool ItemEffectsWorld::throwItem(const tUUID& item) {
    return act([item](Actor& actor) { actor.ThrowItem(item); });
}

bool ItemEffectsWorld::shoot(const tUUID& item) {
    return act([item](Actor& actor) { actor.ShotMagicGun(item); });
}

Actor* ItemEffectsWorld::dummy(const Vec2i& cell, const std::string& id) {
    return place(id, cell);
}

void ItemEffectsWorld::setParameter(Actor* actor, const std::string& name, float value) {
    // Adds the difference to reach the value: from 30 to 10 it adds -20.
    actor->UpdateParameterValue(name, Actor::eParamOperator::Add, value - actor->GetParameterValue(name));
}

int ItemEffectsWorld::amountOf(const tUUID& item) const {
    tItemObjectData data;
    // Zero is a real answer here: a gun without charges stays registered with amount 0.
    return manager->GetItem(data, item) ? data.amount : -1;
}

bool ItemEffectsWorld::liesOn(const tUUID& item, const Vec2i& cell) const {
    tMapItemData lying;
    return map().GetItem(lying, item) && Map::CellOfItem(lying) == cell;
}

bool ItemEffectsWorld::liesOnFloor(const tUUID& item) const {
    tMapItemData lying;
    return map().GetItem(lying, item);
}

Item* ItemEffectsWorld::nodeOf(const tUUID& item) const {
    tMapItemData lying;
    // Null has two meanings: the item is not on the floor, or it lies there without a node to show
    // it.
    return map().GetItem(lying, item) ? lying.node.get() : nullptr;
}

std::vector<std::string> ItemEffectsWorld::messagesFrom(size_t from) const {
    const std::vector<std::string> all = messages();
    // With four lines logged, from = 2 gives the last two; a start at or past the end gives an
    // empty list.
    return from < all.size()
               ? std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(from), all.end())
               : std::vector<std::string>();
}

int ItemEffectsWorld::soundCount(const std::string& file) const {
    return audio().count("playEffect", file);
}

std::map<eStatusEffect, int> ItemEffectsWorld::effectsOf(const Actor* actor) {
    std::map<eStatusEffect, int> out;
    for (const Actor::tStatusEffectType& effect : actor->getStatusEffects()) {
        // If a type were listed twice, the later entry's turns would be kept.
        out[effect.type] = effect.turns;
    }
    return out;
}

Vec2i ItemEffectsWorld::ahead(const Vec2i& cell, eDirection direction, int steps) {
    Vec2i out = cell;
    // Zero or negative steps give the starting cell back.
    for (int i = 0; i < steps; ++i) {
        out = out + CalcDirectionToMapOffset(direction);
    }
    return out;
}

} // namespace itemtest
