/*
 * Builds a floor with the real player on it and lets a test play it by touch, frame by frame.
 * SetUp reads the floor text into the map and ties the layer's position to the player's, and cells
 * are turned into screen points through that layer, so a point taken before a walk no longer names
 * the same cell after it. The touch helpers inject one event and run one frame for it, and
 * stepUntilIdle then carries the turn loop on until nothing is pending. Actors put on the floor
 * write to the shared journal, which freshWorld empties along with the turn count.
 */
#include "game/player/PlayerWorld.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Runtime/Runtime.h"
#include "Game/Config.h"
#include "Game/GameInstance.h"
#include "Game/Object/GameManager.h"
#include "Game/Object/Map.h"
#include "Game/Widget/WModalDialog.h"

#include <algorithm>
#include <fstream>

namespace playertest {

namespace {

const std::string kFixture = std::string(GLOOMHOLD_FIXTURES) + "/game/player";

// The floor file shows the floor as the screen does, top row first; the map takes row 0 first.
std::vector<std::vector<int>> readFloor(const std::string& path) {
    // A file that cannot be opened gives no lines and so an empty floor, which SetUp's assertion
    // catches.
    std::ifstream file(path);
    std::vector<std::vector<int>> rows;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::vector<int> row;
        for (const char code : line) {
            // One digit is one cell, with no separators: the line "0110" becomes the row 0, 1, 1,
            // 0.
            row.push_back(code - '0');
        }
        rows.push_back(row);
    }
    std::reverse(rows.begin(), rows.end());
    return rows;
}

} // namespace

const Vec2i PlayerWorld::kStart(4, 10);
const Vec2i PlayerWorld::kStairs(4, 14);
const Vec2i PlayerWorld::kPillar(6, 10);

void PlayerWorld::SetUp() {
    ActorWorld::SetUp();
    // This floor's tables in front of the actor tests' ones; the scripted enemies stay registered.
    engine::Assets::instance().setSearchPaths({kFixture, GLOOMHOLD_RESOURCES});
    GameInstance::DestroyInstance();
    Config::Initialize();

    const std::vector<std::vector<int>> floor = readFloor(kFixture + "/floor.txt");
    ASSERT_FALSE(floor.empty());
    // The start's y is halved on the way in: the cell (4, 10) is handed over as column 4, row 5.
    manager->GetMapInstance()->SetMapData(floor, kStart.x, kStart.y / 2);

    layer = engine::Node::create();
    scene->addChild(layer, 1);
    player = manager->AddActor("Player");
    ASSERT_NE(player, nullptr);
    // The in-game scene's camera: the player stays at the centre of the visible area.
    subscriptions += player->PositionChangedEvent.Subscribe([this](const engine::ScreenPoint& at) {
        const engine::Size visible = engine::Runtime::instance().getVisibleSize();
        layer->setPosition(visible.width / 2.0f - at.x, visible.height / 2.0f - at.y);
    });
    int x = 0;
    int y = 0;
    manager->GetMapInstance()->GetStartIndex(x, y);
    teleport(player, Vec2i(x, y));
    layer->addChild(player);
    layer->addChild(player->GetShadowSprite(), 1);
    player->cureActionEnergy();
    ASSERT_NE(playerControl(), nullptr);
}

// The next tests find the settings as a fresh program does: every key at its default.
void PlayerWorld::TearDown() {
    // The path must change before Initialize runs, or the settings would be read from this floor's
    // fixture again.
    engine::Assets::instance().setSearchPaths({std::string(GLOOMHOLD_FIXTURES) + "/game/config/empty"});
    Config::Initialize();
    ActorWorld::TearDown();
}

// Runs the fixture's own teardown and setup inside one test. The counters are reset last, so
// whatever the setup itself recorded is dropped too.
void PlayerWorld::freshWorld() {
    TearDown();
    SetUp();
    turnsEnded = 0;
    journal = actortest::Journal();
}

// Returns null, with nothing placed or subscribed, when the manager gives no actor for the id.
Actor* PlayerWorld::putOnFloor(const std::string& id, const Vec2i& cell) {
    Actor* actor = manager->AddActor(id);
    if (!actor) {
        return nullptr;
    }
    teleport(actor, cell);
    layer->addChild(actor);
    layer->addChild(actor->GetShadowSprite(), 1);
    actor->SetActionTime(manager->GetActionSecond());
    actor->cureActionEnergy();
    const int index = actor->getIndex();
    // The index is captured by value, so the journal line does not need the actor's pointer when
    // the event fires.
    subscriptions += actor->ActionFinishedEvent.Subscribe(
        [this, index]() { journal.add("done " + std::to_string(index)); });
    // Actors under another kind of control have no journal to fill and are left as they are.
    if (actortest::ScriptedControl* scripted = control(actor)) {
        scripted->journal = &journal;
    }
    return actor;
}

void PlayerWorld::teleport(Actor* actor, const Vec2i& cell) {
    // The position goes first: in the other order the index would be updated while the actor still
    // stood at its old place.
    actor->setPosition(positionOf(cell));
    actor->UpdateCurrentIndex(engine::ScreenPoint());
}

// Null when the player has no action control, and also when the first one is of another type.
PlayerActionControl* PlayerWorld::playerControl() const {
    const std::vector<ActorComponent*> controls =
        player->getComponents(ActorComponent::eComponentType::ActionControl);
    return controls.empty() ? nullptr : dynamic_cast<PlayerActionControl*>(controls.front());
}

engine::ScreenPoint PlayerWorld::screenPointOf(const Vec2i& cell) const {
    return layer->convertToWorldSpace(positionOf(cell));
}

void PlayerWorld::press(const engine::ScreenPoint& point) {
    engine::Runtime::instance().injectTouchBegan(point);
    stepFrames(1);
}

void PlayerWorld::moveFinger(const engine::ScreenPoint& point) {
    engine::Runtime::instance().injectTouchMoved(point);
    stepFrames(1);
}

void PlayerWorld::release(const engine::ScreenPoint& point) {
    engine::Runtime::instance().injectTouchEnded(point);
    stepFrames(1);
}

void PlayerWorld::tap(const Vec2i& cell, double seconds) {
    // Taken once, before the press, so the finger lifts at the same screen point even if the layer
    // has moved meanwhile.
    const engine::ScreenPoint point = screenPointOf(cell);
    press(point);
    if (seconds > 0.0) {
        stepFrames(1, seconds);
    }
    release(point);
}

void PlayerWorld::stepSeconds(double seconds) {
    // Adding a half rounds to the nearest frame: a quotient of 17.9999 gives 18 frames, where the
    // cast alone would give 17.
    stepFrames(static_cast<int>(seconds / kFrame + 0.5));
}

bool PlayerWorld::stepUntilIdle(int frames) {
    PlayerActionControl* control = playerControl();
    return stepUntil(
        [this, control]() {
            std::vector<Actor*> actors;
            manager->GetAllActor(actors);
            // Finished actors alone do not end the wait: a decided action or cells left on the
            // route mean that the player is about to act again. Null entries in the list count as
            // finished.
            const bool allFinished = std::all_of(actors.begin(), actors.end(),
                                                 [](const Actor* a) { return !a || a->IsActionFinished(); });
            return allFinished && manager->getNumberOfRunningActions() == 0 &&
                   control->getDecidedAction() == PlayerActionControl::eActionType::None &&
                   control->getRoute().empty();
        },
        frames);
}

std::vector<std::string> PlayerWorld::logLines() const {
    std::vector<std::string> lines;
    manager->GetMessageLogs(lines, 100);
    std::reverse(lines.begin(), lines.end());
    return lines;
}

void PlayerWorld::tapButton(const engine::Node* button) {
    const engine::Size size = button->getContentSize();
    const engine::ScreenPoint middle =
        button->convertToWorldSpace(engine::ScreenPoint(size.width / 2.0f, size.height / 2.0f));
    press(middle);
    release(middle);
}

WModalDialog* PlayerWorld::openDialog() const {
    // Looks at the scene's direct children and takes the first dialog among them.
    for (engine::Node* child : scene->getChildren()) {
        if (auto* dialog = dynamic_cast<WModalDialog*>(child)) {
            return dialog;
        }
    }
    return nullptr;
}

} // namespace playertest
