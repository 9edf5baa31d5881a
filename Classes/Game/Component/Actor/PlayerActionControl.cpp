#include "Game/Component/Actor/PlayerActionControl.h"

#include "Engine/Action/Animate.h"
#include "Engine/Action/DelayTime.h"
#include "Engine/Action/Repeat.h"
#include "Engine/Assets/Animation.h"
#include "Engine/Core/Log.h"
#include "Engine/Input/KeyListener.h"
#include "Engine/Input/TouchListener.h"
#include "Engine/Runtime/Runtime.h"
#include "Game/GameFunctions.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"
#include "Game/Object/Map.h"
#include "Game/TObjectFactory.h"
#include "Game/Widget/WModalDialog.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr int kPlayerIndex = 0;
constexpr int kStairsTile = 2;
constexpr int kDialogZOrder = 10000;
const char* const kNextFloorQuestion = "次のフロアに進みますか？";

using eActionType = PlayerActionControl::eActionType;

// Walking, waiting and turning run together with the enemies' moves; everything else runs alone.
constexpr std::array<eActionType, 3> kConcurrentActions = {eActionType::Move, eActionType::Wait,
                                                           eActionType::Turn};

// The item commands the control carries out; "DETAIL" belongs to the in-game scene.
const std::array<std::pair<const char*, eActionType>, 9> kItemCommands = {{
    {"PUT", eActionType::Put},
    {"PICKUP", eActionType::PickUp},
    {"SWAP", eActionType::Swap},
    {"THROW", eActionType::Throw},
    {"DRINK", eActionType::Use},
    {"READ", eActionType::Use},
    {"EQUIP", eActionType::Equip},
    {"UNEQUIP", eActionType::Unequip},
    {"SHOT", eActionType::Shot},
}};

} // namespace

const std::string PlayerActionControl::COMPONENT_NAME =
    TObjectFactory<ActorComponent*>::getInstance()->Register(
        "player_input", []() -> ActorComponent* { return PlayerActionControl::create(); });

PlayerActionControl* PlayerActionControl::create() {
    return engine::makeObject<PlayerActionControl>();
}

PlayerActionControl::PlayerActionControl() : m_scheduler(&engine::Runtime::instance().getScheduler()) {}

// A hold timer still pending, or a listener still on the actor, must never call into a control that
// is gone.
PlayerActionControl::~PlayerActionControl() {
    m_scheduler->unscheduleAll(this);
    if (m_touchListener) {
        m_touchListener->setEnabled(false);
        m_touchListener->onTouchBegan = nullptr;
        m_touchListener->onTouchMoved = nullptr;
        m_touchListener->onTouchEnded = nullptr;
        m_touchListener->onTouchCancelled = nullptr;
    }
    if (m_keyListener) {
        m_keyListener->setEnabled(false);
        m_keyListener->onKeyPressed = nullptr;
        m_keyListener->onKeyReleased = nullptr;
    }
}

bool PlayerActionControl::init() {
    if (!ActorComponent::init()) {
        return false;
    }
    GameManager* manager = GetGameManager();
    if (!manager) {
        engine::logAssert("PlayerActionControl::init",
                          "no game manager; item commands will not reach the player");
        return true;
    }
    m_subscriptions += manager->ExecItemCommandRequestedEvent.Subscribe(
        [this](int actorIndex, tUUID item, std::string command) {
            onExecItemCommandRequested(actorIndex, std::move(item), std::move(command));
        });
    return true;
}

void PlayerActionControl::onEnter() {
    ActorComponent::onEnter();
    Actor* actor = getParentActor();
    if (!actor) {
        engine::logAssert("PlayerActionControl::onEnter", "the control is attached to no actor");
        return;
    }
    // A pointer left on a layer the actor came back from would stay there for good.
    if (m_moveTargetPointer) {
        m_moveTargetPointer->removeFromParent();
    }
    m_moveTargetPointer = engine::Sprite::createWithSpriteFrameName("MoveTargetPointer_1.png");
    if (engine::Animation* animation = engine::AnimationCache::instance().getAnimation("MoveTargetPointer")) {
        m_moveTargetPointer->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    } else {
        engine::logAssert("PlayerActionControl::onEnter",
                          "no animation \"MoveTargetPointer\"; the pointer stands still");
    }
    m_moveTargetPointer->setVisible(false);
    if (engine::Node* layer = actor->getParent()) {
        layer->addChild(m_moveTargetPointer.get());
    }
    actor->UpdateCurrentIndex(engine::ScreenPoint());
    m_entered = true;
    m_scheduler->resumeTarget(this);

    if (m_touchListenerInstalled) {
        return;
    }
    m_touchListenerInstalled = true;
    installTouchListener();
    installKeyListener();
    m_subscriptions += actor->ActionFinishedEvent.Subscribe([this]() { onParentActionFinished(); });
    actor->setOutputLogEnabled(true);
    m_subscriptions += actor->ActorKilledEvent.Subscribe([this](int killed) { onActorKilled(killed); });
}

// The finger that was down when the actor left the scene can no longer be released here (nothing
// off the running scene hears touches), so the hold goes with the scene: a pending hold timer would
// otherwise fire after the actor came back, and a wait would repeat with no finger down.
void PlayerActionControl::onExit() {
    ActorComponent::onExit();
    m_entered = false;
    releaseTouch();
    // Its release, too, is heard by nobody once the actor is off the scene.
    letGoOfKeys();
}

void PlayerActionControl::scheduleOnce(std::function<void()> callback, float delay, const std::string& key) {
    m_scheduler->scheduleOnce(this, key, delay, std::move(callback));
    if (!m_entered) {
        m_scheduler->pauseTarget(this);
    }
}

void PlayerActionControl::announceDecision() {
    if (Actor* actor = getParentActor()) {
        actor->RequestActionResponseEvent(kPlayerIndex);
    }
}

// --- Decision ---

bool PlayerActionControl::RequestAction() {
    Actor* actor = getParentActor();
    if (!actor) {
        return false;
    }
    actor->setPickUpItemEnabled(false);
    if (!m_route.empty()) {
        const GameManager* manager = GetGameManager();
        const Actor* standing = manager ? manager->GetActor(m_route.front()) : nullptr;
        if (!standing || standing == actor) {
            actor->setPickUpItemEnabled(true);
            actor->UpdateCurrentIndex(offsetToNextStep());
            m_actionType = eActionType::Move;
            return true;
        }
    }
    clearRoute();
    if (m_actionType == eActionType::Wait && m_touchHeld) {
        return true;
    }
    if (planHeldKey()) {
        return true;
    }
    m_actionType = eActionType::None;
    return false;
}

eActorActionType PlayerActionControl::GetActionType() const {
    const bool concurrent = std::find(kConcurrentActions.begin(), kConcurrentActions.end(), m_actionType) !=
                            kConcurrentActions.end();
    return concurrent ? eActorActionType::Concurrent : eActorActionType::Exclusive;
}

void PlayerActionControl::ClearAction() {
    clearRoute();
    // The step onto the stairs stays the last decision otherwise, and a new floor would refuse the
    // drag that turns the player and the hold that waits until the first tap.
    m_actionType = eActionType::None;
    if (Actor* actor = getParentActor()) {
        actor->setDirection(actor->GetDirection());
    }
}

// --- Execution ---

void PlayerActionControl::ExecAction() {
    Actor* actor = getParentActor();
    if (!actor) {
        engine::logAssert("ExecAction", "the control is attached to no actor");
        return;
    }
    GameManager* manager = GetGameManager();
    actor->SetActionTime(manager ? manager->GetActionSecond() : 0.0f);
    m_finishChecked = false;
    switch (m_actionType) {
    case eActionType::Move:
        if (m_route.empty()) {
            // Every executed action must end, or the turn never does: a step with nowhere to go
            // becomes a wait.
            engine::logAssert("ExecAction", "a step with no route left; the player waits");
            actor->Wait();
            return;
        }
        actor->MoveBy(offsetToNextStep());
        m_route.erase(m_route.begin());
        return;
    case eActionType::Attack:
        actor->AttackTo(actor->GetDirection());
        if (manager) {
            manager->PlaySE(eSEType::PlayerAttack);
        }
        return;
    case eActionType::Wait:
        actor->Wait();
        return;
    case eActionType::Put:
        actor->PutItem(m_itemUUID);
        break;
    case eActionType::PickUp:
        actor->PickUpItem(m_itemUUID);
        break;
    case eActionType::Swap:
        actor->SwapItem(m_itemUUID);
        break;
    case eActionType::Throw:
        actor->ThrowItem(m_itemUUID);
        break;
    case eActionType::Use:
        actor->UseItem(m_itemUUID, m_itemCommand);
        break;
    case eActionType::Equip:
        execEquipItem();
        break;
    case eActionType::Unequip:
        execUnequipItem();
        break;
    case eActionType::Shot:
        actor->ShotMagicGun(m_itemUUID);
        break;
    case eActionType::None:
    case eActionType::Turn:
        // Neither is ever announced; should the loop run one anyway, the turn must still end.
        engine::logAssert("ExecAction", "no action decided (%d); the player waits",
                          static_cast<int>(m_actionType));
        actor->Wait();
        return;
    }
    m_actionType = eActionType::None;
}

void PlayerActionControl::execEquipItem() {
    changeEquipment(&Actor::EquipItem);
}

void PlayerActionControl::execUnequipItem() {
    changeEquipment(&Actor::UnequipItem);
}

// Putting an item on or taking it off is the turn's whole action: a log line, then a wait.
void PlayerActionControl::changeEquipment(void (Actor::*change)(const tUUID&, bool)) {
    if (Actor* actor = getParentActor()) {
        (actor->*change)(m_itemUUID, true);
        actor->Wait();
    }
}

// --- Item commands ---

void PlayerActionControl::onExecItemCommandRequested(int actorIndex, tUUID item, std::string command) {
    const Actor* actor = getParentActor();
    if (actor && actorIndex == actor->getIndex()) {
        DecideItemCommand(item, command);
    }
}

void PlayerActionControl::DecideItemCommand(const tUUID& item, const std::string& command) {
    if (!getParentActor() || command == "DETAIL") {
        return;
    }
    m_itemCommand = command;
    const auto known = std::find_if(kItemCommands.begin(), kItemCommands.end(),
                                    [&command](const auto& entry) { return command == entry.first; });
    if (known == kItemCommands.end()) {
        return;
    }
    m_actionType = known->second;
    m_itemUUID = item;
    announceDecision();
}

// --- The stairs ---

bool PlayerActionControl::IsActionFinished() {
    if (m_finishChecked || !IsLastActionMove()) {
        return true;
    }
    m_finishChecked = true;
    return !isOnStairs() || !askNextFloor(true);
}

bool PlayerActionControl::isOnStairs() const {
    const Actor* actor = getParentActor();
    const GameManager* manager = GetGameManager();
    const Map* map = manager ? manager->GetMapInstance() : nullptr;
    if (!actor || !map) {
        return false;
    }
    const Vec2i& cell = actor->GetCurrentIndex();
    return map->GetType(cell.x, cell.y / 2) == kStairsTile;
}

// After a step the question holds the step unfinished, so the turn waits for the answer: "いいえ"
// finishes the step and lets the loop go on. Asked while the loop waits for a decision, "いいえ"
// leaves it waiting. "はい" leaves the turn to the floor change.
bool PlayerActionControl::askNextFloor(bool afterStep) {
    GameManager* manager = GetGameManager();
    WModalDialog* dialog = manager ? WModalDialog::create(kNextFloorQuestion) : nullptr;
    if (!dialog) {
        return false;
    }
    m_subscriptions += dialog->YesEvent.Subscribe([]() {
        if (GameManager* current = GetGameManager()) {
            current->NextFloorRequestedEvent();
        }
    });
    m_subscriptions += dialog->NoEvent.Subscribe([this, afterStep]() {
        if (!afterStep) {
            return;
        }
        Actor* actor = getParentActor();
        GameManager* current = GetGameManager();
        if (!actor || !current) {
            return;
        }
        actor->onActionFinished();
        current->RunActorAction(actor, engine::DelayTime::create(0.0f));
    });
    manager->AddToViewport(dialog, kDialogZOrder);
    if (!dialog->getParent()) {
        // A question nobody can see or answer would hold the turn for ever.
        engine::logAssert("IsActionFinished",
                          "the next-floor question has no layer to open on; the step ends");
        return false;
    }
    return true;
}
