/*
 * Builds a floor actor from its data record and keeps its draw order and shadow in step with its
 * position. Creation runs through init: the record is looked up first, and the action list,
 * sprites, behaviour component and inventory are then set up from it, before the callbacks are
 * connected. Whatever concerns the floor goes through the game manager, which is fetched anew at
 * each use and may be absent.
 */
#include "Game/Object/Actor.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/Sprite.h"
#include "Game/GameFunctions.h"
#include "Game/GameInstance.h"
#include "Game/Object/GameManager.h"
#include "Game/Object/Map.h"
#include "Game/TObjectFactory.h"

namespace {

const engine::ScreenPoint kShadowOffset(0.0f, -16.0f);

// Leaves type untouched when it returns false, either without a game manager or for an item the
// manager cannot find.
bool itemTypeOf(const tUUID& item, std::string& type) {
    const GameManager* manager = GetGameManager();
    tItemData kind;
    if (!manager || !manager->FindItemDataByUUID(kind, item)) {
        return false;
    }
    type = kind.ItemType;
    return true;
}

} // namespace

Actor* Actor::create(const std::string& id) {
    return engine::makeObject<Actor>(id);
}

Actor::~Actor() = default;

bool Actor::init(const std::string& id) {
    if (!engine::Node::init()) {
        return false;
    }
    // Refers to the very record the lookup fills, so the reads below see the loaded values; an
    // unknown id leaves the defaults in place and init carries on.
    const tCharacterParameter& record = m_parameters.Record();
    if (GameInstance* game = GameInstance::getInstance()) {
        game->FindCharactorParameterById(m_parameters.Record(), id);
    }
    m_energySpeed = record.ActionEnergyCureValue;
    if (m_energySpeed < 0 || m_energySpeed >= 40) {
        engine::logAssert("Actor::init",
                          "\"%s\" has ActionEnergyCureValue %d, beyond the energy table (0 to 39)",
                          id.c_str(), m_energySpeed);
    }
    if (GameManager* manager = GetGameManager()) {
        manager->LoadActionList(m_actionList, record.ActionFilePath);
    } else {
        engine::logAssert("Actor::init", "no game manager to load the actions of \"%s\"", id.c_str());
    }
    // Needs the action list loaded above, because it starts the "wait" action.
    initializeSprites();
    createControlComponent();
    m_inventory.Resize(record.InventorySize, record.ID);
    connectParts();
    return true;
}

// The parts know nothing of the floor: the actor tells them how to reach it.
void Actor::connectParts() {
    // Capturing this is sound because the parts are members of the actor. m_index is read when a
    // change is reported, so an index assigned after init is the one passed on.
    m_parameters.SetChangedCallback([this](const std::string& name, float before, float requested) {
        if (GameManager* manager = GetGameManager()) {
            manager->ActorParameterChangedEvent(m_index, name, before, requested);
        }
    });
    m_statusEffects.SetChangedCallback([this]() { onStatusEffectDataChanged(); });
    m_inventory.SetItemTypeLookup(itemTypeOf);
}

void Actor::initializeSprites() {
    m_bodySprite = engine::Sprite::createWithSpriteFrameName(m_parameters.Record().DefaultImageName);
    setContentSize(m_bodySprite->getContentSize());
    setAnchorPoint(engine::ScreenPoint(0.5f, 0.5f));
    m_bodySprite->setPosition(
        CalcPosition(engine::ScreenPoint(0.0f, 48.0f), this, eOriginPositionType::Center));
    addChild(m_bodySprite);
    runSpriteAnimation("wait");

    // Not added as a child: setPosition gives the shadow the actor's own coordinates plus an
    // offset, so it belongs beside the actor in the parent's space.
    m_shadowSprite = engine::Sprite::createWithSpriteFrameName("ActorShadow.png");
    m_shadowSprite->setPosition(kShadowOffset);

    m_bodySprite->setProgram("Custom");
    m_bodySprite->setColor(m_parameters.Record().OverlayColor);
    m_bodySprite->setOpacity(255);

    m_statusEffectSprite = engine::Sprite::create();
    m_statusEffectSprite->setBlendMode(engine::BlendMode::Premultiplied);
    m_statusEffectSprite->setVisible(false);
    m_bodySprite->addChild(m_statusEffectSprite);
}

void Actor::createControlComponent() {
    ActorComponent* control =
        TObjectFactory<ActorComponent*>::getInstance()->Create(m_parameters.Record().ComponentName);
    if (!control) {
        // Decided in requestAction: an actor nobody controls only waits, so the turns go on.
        engine::logAssert("Actor::init", "no behaviour component is registered as \"%s\" for \"%s\"",
                          m_parameters.Record().ComponentName.c_str(), m_parameters.Record().ID.c_str());
        return;
    }
    addComponent(control);
}

void Actor::addComponent(ActorComponent* component) {
    if (!component) {
        return;
    }
    m_components.emplace_back(component);
    // The qualified call hands the component to the engine as well; unqualified, this method would
    // call itself without end.
    engine::Node::addComponent(component);
}

std::vector<ActorComponent*> Actor::getComponents(ActorComponent::eComponentType type) const {
    std::vector<ActorComponent*> found;
    for (const engine::Ref<ActorComponent>& component : m_components) {
        if (component->GetComponentType() == type) {
            found.push_back(component.get());
        }
    }
    return found;
}

bool Actor::hasControlComponent() const {
    return !getComponents(ActorComponent::eComponentType::ActionControl).empty();
}

void Actor::setPosition(float x, float y) {
    engine::Node::setPosition(x, y);
    // Serves the draw order only; m_currentIndex changes in UpdateCurrentIndex. For example, (74,
    // -1) is the centre of cell (1, 1).
    Vec2i cell;
    CalcPositionToIndex(cell, engine::ScreenPoint(x, y));
    // Rows further down the screen draw in front; + 5 keeps an actor above an item of its row.
    setLocalZOrder(Map::CalcZOrder(cell.y) + 5);
    if (m_shadowSprite) {
        m_shadowSprite->setPosition(engine::ScreenPoint(x, y) + kShadowOffset);
    }
    PositionChangedEvent(engine::ScreenPoint(x, y));
}

// Sets the cell from where the actor would stand after moving by delta, without moving it: from
// (74, -1), a delta of (0, 62) gives cell (1, 3).
void Actor::UpdateCurrentIndex(const engine::ScreenPoint& delta) {
    CalcPositionToIndex(m_currentIndex, getPosition() + delta);
}

void Actor::Clear() {
    if (m_shadowSprite) {
        // Removing the actor would not take the shadow along, since it is not its child.
        m_shadowSprite->removeFromParent();
    }
}
