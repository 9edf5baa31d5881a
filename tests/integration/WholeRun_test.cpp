// Whole runs through real touches and frames, from the program's start to the endings and back.
#include "Game/GameFunctions.h"
#include "Game/Object/Map.h"
#include "Game/RandomSeed.h"
#include "Game/Save/RunSave.h"
#include "Game/Scene/GameApplication.h"
#include "Game/Scene/SplashScene.h"
#include "Game/Scene/TitleScene.h"
#include "Game/Widget/WInGameOutro.h"
#include "Game/Widget/WInventory.h"
#include "Game/Widget/WModalDialog.h"
#include "Game/Widget/WMoveFloorView.h"
#include "Game/Widget/WOptionWindow.h"
#include "integration/RunWorld.h"

#include <algorithm>

namespace {

// Adds the steps the stairs tests share: walk onto the stairs until the question is open, then
// answer it by touching its button.
class WholeRunTest : public runtest::RunWorld {
protected:
    // Hides the base class's depth-first search. The screen's direct children are all looked at
    // before their children, and anything deeper is not found. Needs a running dungeon, since the
    // scene is used without a null check.
    template <typename View> View* onScreen() const {
        for (engine::Node* child : dungeon()->getChildren()) {
            if (auto* view = dynamic_cast<View*>(child)) {
                return view;
            }
        }
        for (engine::Node* child : dungeon()->getChildren()) {
            for (engine::Node* grandchild : child->getChildren()) {
                if (auto* view = dynamic_cast<View*>(grandchild)) {
                    return view;
                }
            }
        }
        return nullptr;
    }
    void tapMiddleOf(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        // The conversion takes a point in the node's own space, so half the size is its middle:
        // (50, 20) for a node of 100 by 40.
        tap(node->convertToWorldSpace(engine::ScreenPoint(size.width / 2.0f, size.height / 2.0f)));
    }
    // Stands the player next to the stairs with nobody about and steps onto them; the question opens.
    void stepOntoTheStairs() {
        // Enemies go first, because a tap on an adjacent enemy is an attack and not a step.
        clearEnemies();
        const Vec2i stairs = stairsCell();
        teleport(player(), freeNeighbour(stairs));
        tapCell(stairs);
        ASSERT_TRUE(stepUntil([this]() { return onScreen<WModalDialog>() != nullptr; }));
    }
    // Needs the question open already, as stepOntoTheStairs leaves it.
    void answerYes() { tapMiddleOf(onScreen<WModalDialog>()->getYesButton()); }
};

// Launches by hand instead of through enterDungeon, which returns only once the transition is gone
// and so could not show it.
TEST_F(WholeRunTest, TheSplashAndTheTitleLeadIntoTheFirstFloorUnderAClearingTransition) {
    engine::Runtime::instance().launch(std::make_unique<GameApplication>());
    ASSERT_NO_FATAL_FAILURE(tapThroughSplashAndTitle());
    ASSERT_TRUE(stepUntil([this]() { return dungeon() != nullptr; }, 2.0));
    stepFrames(3);
    ASSERT_NE(onScreen<WMoveFloorView>(), nullptr) << "the first floor opens under the transition";
    ASSERT_NE(player(), nullptr) << "built while the screen is black";
    EXPECT_EQ(audio().currentMusic(), InGameScene::kMusic);
    ASSERT_TRUE(waitForPlay());
    int x = 0;
    int y = 0;
    manager()->GetMapInstance()->GetStartIndex(x, y);
    EXPECT_EQ(cell(), Vec2i(x, y));
    EXPECT_EQ(screenPointOf(cell()), centre()) << "the camera keeps the player at the centre";
}

TEST_F(WholeRunTest, ThePlayerWalksOneCellAndTheFloorMovesUnderIt) {
    enterDungeon();
    clearEnemies();
    const Vec2i from = cell();
    const Vec2i to = freeNeighbour(from);
    // freeNeighbour gives back the same cell when nothing is free; the tap would then ask for no
    // step at all.
    ASSERT_NE(to, from);
    const int turn = manager()->GetTurnNumber();
    tapCell(to);
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_EQ(cell(), to);
    EXPECT_EQ(manager()->GetTurnNumber(), turn + 1);
    EXPECT_EQ(screenPointOf(cell()), centre());
}

TEST_F(WholeRunTest, ThePlayerAttacksAnAdjacentEnemy) {
    enterDungeon();
    clearEnemies();
    Actor* enemy = enemyAt("StoneGolem", freeNeighbour(cell()));
    ASSERT_NE(enemy, nullptr);
    // Read before the blow. Only a drop is expected, so the test does not depend on the exact
    // damage.
    const float hp = enemy->GetParameterValue("HP");
    tapCell(enemy->GetCurrentIndex());
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_LT(enemy->GetParameterValue("HP"), hp);
}

TEST_F(WholeRunTest, YesOnTheStairsShowsTheNextFloorNumberAndBuildsItWhileBlack) {
    enterDungeon();
    stepOntoTheStairs();
    answerYes();
    // Two frames are enough for the transition to open but not for the floor to change behind it.
    stepFrames(2);
    WMoveFloorView* view = onScreen<WMoveFloorView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(manager()->GetCurrentFloor(), 1) << "the screen is still going dark";
    // Waits for the floor number itself, so that the next check catches the moment of building and
    // proves the transition still covers it.
    ASSERT_TRUE(stepUntil([this]() { return manager()->GetCurrentFloor() == 2; }, 1.0));
    EXPECT_NE(onScreen<WMoveFloorView>(), nullptr) << "floor 2 is built behind the black screen";
    ASSERT_TRUE(waitForPlay());
    EXPECT_EQ(manager()->GetTurnNumber(), 1);
    EXPECT_EQ(player()->getParent(), dungeon()->getFieldLayer());
    EXPECT_EQ(screenPointOf(cell()), centre());
    // An action left unfinished would keep stepUntilIdle waiting below, as it needs all actors to
    // be done.
    EXPECT_TRUE(player()->IsActionFinished()) << "the step onto the stairs ended with the floor";
    const Vec2i next = freeNeighbour(cell());
    tapCell(next);
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_EQ(cell(), next) << "the player plays on on floor 2";
}

// The step onto the stairs is not the new floor's first decision: a drag off the player turns it.
TEST_F(WholeRunTest, OnTheNextFloorADragFromThePlayerTurnsItAtOnce) {
    enterDungeon();
    stepOntoTheStairs();
    answerYes();
    ASSERT_TRUE(waitForPlay());
    ASSERT_EQ(manager()->GetCurrentFloor(), 2);
    clearEnemies();
    const Vec2i from = cell();
    Vec2i toward = from;
    eDirection wanted = eDirection::none;
    for (const eDirection direction : {eDirection::left_back, eDirection::back, eDirection::right_back,
                                       eDirection::left_front, eDirection::front, eDirection::right_front}) {
        // Takes the first direction the player is not facing, so that a turn can be seen: a player
        // facing left_back gets back, any other gets left_back.
        if (direction != player()->GetDirection()) {
            wanted = direction;
            toward = from + CalcDirectionToMapOffset(direction);
            break;
        }
    }
    // Each touch event gets a frame of its own, so the game sees a press, a move and a release one
    // after the other. The release lies on another cell than the press, which makes this a drag
    // and not a tap.
    press(screenPointOf(from));
    stepFrames(1);
    engine::Runtime::instance().injectTouchMoved(screenPointOf(toward));
    stepFrames(1);
    release(screenPointOf(toward));
    stepFrames(2);
    EXPECT_EQ(player()->GetDirection(), wanted);
    EXPECT_EQ(cell(), from);
    EXPECT_EQ(manager()->GetTurnNumber(), 1) << "turning costs no turn";
}

TEST_F(WholeRunTest, TheStairsOfTheLastFloorEndTheRunWithGameClear) {
    useFixture("clear-on-two");
    // Seeds again after the change of fixture, so the run starts from the beginning of the seed's
    // sequence.
    SeedAllRandom(kSeed);
    enterDungeon();
    stepOntoTheStairs();
    answerYes();
    ASSERT_TRUE(waitForPlay());
    ASSERT_EQ(manager()->GetCurrentFloor(), 2);
    // With this fixture floor 2 is the last, so the same step and answer that led to a new floor
    // now lead to the ending.
    stepOntoTheStairs();
    answerYes();
    // The same two frames after which the transition is already open on an ordinary floor change,
    // so its absence here means something.
    stepFrames(2);
    EXPECT_EQ(onScreen<WMoveFloorView>(), nullptr) << "no transition after the last floor";
    WInGameOutro* outro = onScreen<WInGameOutro>();
    ASSERT_NE(outro, nullptr);
    EXPECT_EQ(outro->getTitleLabel()->getString(), "GAME CLEAR");
}

TEST_F(WholeRunTest, APlayerKilledOnATurnEndsTheRunWithGameOverAtThatTurnsEnd) {
    enterDungeon();
    clearEnemies();
    // Holds a reference, so the actor can still be asked whether it is dead after the floor has
    // let it go.
    const engine::Ref<Actor> hero = player();
    // Subtracting all but one leaves exactly 1 whatever the starting value: 20 - 19 = 1.
    player()->UpdateParameterValue("HP", Actor::eParamOperator::Subtract,
                                   player()->GetParameterValue("HP") - 1.0f);
    Actor* warden = enemyAt("Warden", freeNeighbour(cell()));
    ASSERT_NE(warden, nullptr);
    tapCell(warden->GetCurrentIndex()); // a blow it shrugs off, and its answer
    // Waits for the ending and not for idle, since the run stops at this turn's end.
    ASSERT_TRUE(stepUntil([this]() { return onScreen<WInGameOutro>() != nullptr; }, 10.0));
    EXPECT_TRUE(hero->IsDead());
    EXPECT_EQ(player(), nullptr) << "the turn's end took the dead off the floor";
    EXPECT_EQ(onScreen<WInGameOutro>()->getTitleLabel()->getString(), "GAME OVER");
}

// Given up from the drawer's options, the ending plays over the dungeon: the options window has
// closed and the drawer slides shut under the darkening.
TEST_F(WholeRunTest, GivingUpFromTheDrawersOptionsEndsTheRunOverTheDungeon) {
    enterDungeon();
    clearEnemies();
    WInventory* drawer = onScreen<WInventory>();
    ASSERT_NE(drawer, nullptr);
    const engine::Node* tab = drawer->getTab();
    engine::ScreenPoint finger = tab->convertToWorldSpace(
        engine::ScreenPoint(tab->getContentSize().width / 2.0f, tab->getContentSize().height / 2.0f));
    press(finger);
    // Eight moves of 60 pull the tab 480 to the left, one frame each, so the drawer follows a
    // moving finger and does not see a single jump.
    for (int step = 0; step < 8; ++step) {
        finger.x -= 60.0f;
        engine::Runtime::instance().injectTouchMoved(finger);
        stepFrames(1);
    }
    release(finger);
    // Gives the drawer time to settle after the release, before its option button is located and
    // tapped.
    stepSeconds(0.3);
    ASSERT_FALSE(drawer->isClosed());
    tapMiddleOf(drawer->getOptionButton());
    WOptionWindow* options = onScreen<WOptionWindow>();
    ASSERT_NE(options, nullptr);
    tapMiddleOf(options->getGiveupRow());
    // The row only opens a question; the run is given up by the yes that follows.
    ASSERT_NE(onScreen<WModalDialog>(), nullptr);
    answerYes();
    stepSeconds(0.3);
    ASSERT_NE(onScreen<WInGameOutro>(), nullptr);
    EXPECT_EQ(onScreen<WInGameOutro>()->getTitleLabel()->getString(), "GAME OVER");
    EXPECT_EQ(onScreen<WOptionWindow>(), nullptr);
    EXPECT_TRUE(drawer->isClosed());
    // Checks the place as well as the flag: the slide has ended with the drawer back at the right
    // edge.
    EXPECT_EQ(drawer->getPosition(), CalcPosition(engine::ScreenPoint(GetVisibleSize().width, 0.0f), nullptr,
                                                  eOriginPositionType::CenterRight));
}

// After the ending the whole run goes with its scene: the manager, the floor, the items.
TEST_F(WholeRunTest, ATouchAfterTheEndingReturnsToTheSplashAndFreesTheRun) {
    enterDungeon();
    // This reference keeps the manager alive past its scene, so its count can be read at the end.
    const engine::Ref<GameManager> game = manager();
    // Opens the ending directly, without playing up to a death or the last stairs.
    dungeon()->createOutro("GAME OVER");
    tap(centre());
    stepSeconds(0.2);
    EXPECT_NE(dungeon(), nullptr) << "a touch during the ending's animation does nothing";
    // The second tap is held back until the ending reports itself ready, as the one before it was
    // ignored.
    ASSERT_TRUE(stepUntil([this]() { return onScreen<WInGameOutro>()->isReady(); }, 3.0));
    tap(centre());
    ASSERT_TRUE(stepUntil([this]() { return running<SplashScene>() != nullptr; }, 2.0));
    EXPECT_FALSE(audio().isMusicPlaying());
    // Anything else still holding the manager would raise the count above 1.
    EXPECT_EQ(game->referenceCount(), 1u) << "only this test still holds the old run's manager";
    EXPECT_EQ(game->getParent(), nullptr);
}

// The same seed and the same touches play the same run.
TEST_F(WholeRunTest, TwoRunsWithTheSameSeedAndTouchesEndInTheSameState) {
    // Holds copies and text, no pointers into the run, so it outlives the reset. The lists are
    // compared in order, so enemies and items must also be listed in the same sequence.
    struct State {
        int floor = 0;
        int turn = 0;
        int hp = 0;
        Vec2i cell;
        std::vector<std::string> enemies;
        std::vector<std::string> items;
        bool operator==(const State& other) const {
            return floor == other.floor && turn == other.turn && hp == other.hp && cell == other.cell &&
                   enemies == other.enemies && items == other.items;
        }
    };
    const auto play = [this]() {
        RunSave::Delete(); // the first run left its save; each begins as a new game
        SeedAllRandom(kSeed);
        enterDungeon();
        for (int step = 0; step < 6; ++step) {
            // The target follows from the floor and the player's cell alone, so equal states lead
            // to equal touches.
            tapCell(freeNeighbour(cell()));
            EXPECT_TRUE(stepUntilIdle());
        }
        // Hit points are cut to whole numbers, so 7.5 counts as 7.
        State state{manager()->GetCurrentFloor(),
                    manager()->GetTurnNumber(),
                    static_cast<int>(player()->GetParameterValue("HP")),
                    cell(),
                    {},
                    {}};
        std::vector<Actor*> actors;
        manager()->GetAllActor(actors);
        for (const Actor* actor : actors) {
            // The list can hold null entries; the player is left out because its cell and hit
            // points are recorded apart.
            if (actor && actor != player()) {
                state.enemies.push_back(actor->getCharacterId() + "@" +
                                        std::to_string(actor->GetCurrentIndex().x) + "," +
                                        std::to_string(actor->GetCurrentIndex().y) + " hp " +
                                        std::to_string(static_cast<int>(actor->GetParameterValue("HP"))));
            }
        }
        for (const tMapItemData& lying : manager()->GetMapInstance()->getItems()) {
            tItemObjectData data;
            manager()->GetItem(data, lying.uuid);
            state.items.push_back(data.itemId + "@" + std::to_string(lying.index.x) + "," +
                                  std::to_string(lying.index.y));
        }
        // Ends this run, so that the next play launches from nothing and not on top of it.
        engine::Runtime::instance().reset();
        return state;
    };
    const State first = play();
    const State second = play();
    EXPECT_TRUE(first == second);
    // Two empty lists would be equal too; this makes sure there were enemies to compare.
    EXPECT_FALSE(first.enemies.empty());
}

} // namespace

namespace {

// Damaged art costs the player the pictures it holds, never the run.
TEST_F(WholeRunTest, DamagedSheetsAreLoggedAndTheRunPlaysOnWithoutTheirPictures) {
    useFixture("damaged-sheets");
    SeedAllRandom(kSeed);
    enterDungeon();
    EXPECT_GE(log->count("Maptip.plist"), 1);
    EXPECT_GE(log->count("InGameScene.plist"), 1);
    // The sheets may be named several times, but the undrawable floor is reported exactly once.
    EXPECT_EQ(log->count("the floor cannot be drawn"), 1);
    clearEnemies();
    const Vec2i next = freeNeighbour(cell());
    // The touch point is worked out from the cell and the field layer, not from a picture, so the
    // cell can be tapped although the floor is not drawn.
    tapCell(next);
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_EQ(cell(), next);
}

} // namespace
