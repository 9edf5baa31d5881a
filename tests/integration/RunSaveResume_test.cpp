// A run saved at a turn end and continued from the title is the run it was: the whole state, on a
// floor holding every kind of item, status effect and enemy; played on with the same steps it ends
// where the run that was never interrupted ends; and hand-edited impossible values come back
// clamped or left out, a line each.
#include "Engine/Runtime/Runtime.h"
#include "Game/GameInstance.h"
#include "Game/Object/Map.h"
#include "Game/Save/RunSave.h"
#include "Game/Save/RunSaveKeeper.h"
#include "Game/Scene/TitleScene.h"
#include "Game/Widget/WInGameHeader.h"
#include "Game/Widget/WMoveFloorView.h"
#include "integration/JsonDifference.h"
#include "integration/RunSaveWorld.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The first column of a shipped table: every ID it lists.
std::vector<std::string> idsOf(const std::string& table) {
    std::ifstream file(std::string(GLOOMHOLD_RESOURCES) + "/DataList/" + table);
    std::vector<std::string> ids;
    std::string line;
    std::getline(file, line); // the header
    while (std::getline(file, line)) {
        const std::string id = line.substr(0, line.find(','));
        if (!id.empty()) {
            ids.push_back(id);
        }
    }
    return ids;
}

class RunSaveResumeTest : public runtest::RunSaveWorld {
protected:
    // Free room cells, farthest first from the player, so that the crowd leaves it room to step.
    std::vector<Vec2i> freeRoomCells() const {
        std::vector<Vec2i> cells;
        for (const Vec2i& room : manager()->GetMapInstance()->getRoomCells()) {
            if (!manager()->GetActor(room) && DistanceMapIndex(room, cell()) > 2) {
                cells.push_back(room);
            }
        }
        return cells;
    }

    // One of every item kind (the player's slots first, then the floor), the worn ones on, every
    // status effect (a stacked one among them) and one of every enemy.
    void fillTheFloor() {
        std::vector<Vec2i> cells = freeRoomCells();
        ASSERT_GT(cells.size(), 30u);
        size_t next = 0;
        for (const std::string& kind : idsOf("ItemData.csv")) {
            if (player()->hasFreeSlot()) {
                const tUUID item = manager()->CreateItem(kind, 3, 1);
                player()->AddItem(item);
            } else {
                manager()->GetMapInstance()->createNewItem(cells[next++], kind, 2, 0);
            }
        }
        std::vector<tUUID> slots;
        player()->GetAllItemIds(slots);
        player()->EquipItem(slots[0], false); // a sword
        player()->EquipItem(slots[5], false); // a shield
        for (const eStatusEffect kind :
             {eStatusEffect::SpeedUp, eStatusEffect::SpeedUp, eStatusEffect::PowerUp,
              eStatusEffect::PowerDown, eStatusEffect::SpeedDown}) {
            player()->AddStatusEffect(kind, 40);
        }
        player()->UpdateParameterValue("HP", Actor::eParamOperator::Subtract, 3.0f);
        manager()->LogMessage("1", {{"<Self>", "a"}, {"<Target>", "b"}, {"<Damage>", 3}});
        for (const std::string& id : idsOf("CharacterParameter.csv")) {
            if (id != "Player") {
                Actor* enemy = enemyAt(id, cells[next++]);
                ASSERT_NE(enemy, nullptr) << id;
                enemy->AddStatusEffect(eStatusEffect::Sleep, 30);
                enemy->AddStatusEffect(eStatusEffect::Confusion, 30);
            }
        }
    }

    // The save as it lies after the program was closed and started again, with the run resumed.
    std::string resumedAfterKill() {
        RunSaveKeeper::Running()->Flush();
        const std::string saved = savedText();
        killAndRestart();
        return saved;
    }
};

TEST_F(RunSaveResumeTest, ARunComesBackWholeOnAFloorOfEveryItemEffectAndEnemy) {
    enterDungeon();
    fillTheFloor();
    ASSERT_TRUE(playStep(0));
    ASSERT_TRUE(playStep(1));
    const std::string saved = resumedAfterKill();
    ASSERT_FALSE(saved.empty());
    ASSERT_NE(dungeon(), nullptr);
    EXPECT_EQ(log->count("RunSave: the saved run goes on"), 1);

    const rapidjson::Document before = parse(saved);
    const rapidjson::Document after = parse(liveState());
    EXPECT_EQ(runtest::FirstJsonDifference(before, after), "");
    // The comparison walked a full floor, not an empty one.
    const rapidjson::Value& run = before["run"];
    EXPECT_GE(run["items"].Size(), idsOf("ItemData.csv").size());
    EXPECT_GE(run["actors"].Size(), idsOf("CharacterParameter.csv").size());
    EXPECT_EQ(run["actors"][0]["statusEffects"].Size(), 4u);
    EXPECT_EQ(run["actors"][0]["inventory"]["equipped"].Size(), 2u);
    EXPECT_GT(run["messages"].Size(), 0u);
    EXPECT_EQ(log->count("[ASSERT]"), 0);
}

TEST_F(RunSaveResumeTest, AResumedRunPlayedOnWithTheSameStepsEndsWhereTheUninterruptedOneEnds) {
    constexpr int kSteps = 24;
    constexpr int kInterruptedAt = 11;
    enterDungeon();
    for (int step = 0; step < kSteps && playStep(step); ++step) {
    }
    rapidjson::Document uninterrupted = parse(liveState());

    startAfresh();
    ASSERT_EQ(log->count("RunSave: the saved run goes on"), 0);
    for (int step = 0; step < kInterruptedAt && playStep(step); ++step) {
    }
    quitAndRestart();
    ASSERT_EQ(log->count("RunSave: the saved run goes on"), 1);
    for (int step = kInterruptedAt; step < kSteps && playStep(step); ++step) {
    }
    rapidjson::Document resumed = parse(liveState());

    normaliseIdentifiers(uninterrupted);
    normaliseIdentifiers(resumed);
    EXPECT_EQ(runtest::FirstJsonDifference(uninterrupted, resumed), "");
    EXPECT_GT(uninterrupted["run"]["turn"].GetInt(), kSteps / 2);
}

TEST_F(RunSaveResumeTest, TheResumedFloorIsShownByTheTransitionAndTheHeader) {
    enterDungeon();
    manager()->NextFloor(); // as the floor transition does once the screen is dark
    clearEnemies();
    player()->UpdateParameterValue("HP", Actor::eParamOperator::Subtract, 4.0f);
    player()->UpdateParameterValue("Level", Actor::eParamOperator::Add, 2.0f);
    ASSERT_TRUE(playStep(0));
    ASSERT_TRUE(playStep(1)); // the new floor's first turn gives the player two steps
    ASSERT_EQ(manager()->GetTurnNumber(), 2);
    const std::string hitPoints = std::to_string(static_cast<int>(player()->GetParameterValue("HP"))) + "/" +
                                  std::to_string(static_cast<int>(player()->GetParameterValue("MaxHP")));
    RunSaveKeeper::Running()->Flush();
    restartToTitle();
    tap(centre());
    ASSERT_TRUE(stepUntil([this]() { return onScreen<WMoveFloorView>() != nullptr; }, 3.0));
    const std::string shownFloor = onScreen<WMoveFloorView>()->getFloorLabel()->getString();
    EXPECT_NE(shownFloor.find('2'), std::string::npos)
        << "the transition names the saved floor: " << shownFloor;
    ASSERT_TRUE(waitForPlay());
    const WInGameHeader* header = onScreen<WInGameHeader>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->getFloorLabel()->getString(), "2F");
    EXPECT_EQ(header->getHitPointLabel()->getString(), hitPoints);
    EXPECT_EQ(header->getLevelLabel()->getString(), "LV.3");
}

// A hand-edited save: each impossible value is clamped or left out with one line naming it.
struct tEdit {
    const char* name;
    std::function<void(rapidjson::Document&)> edit;
    const char* line; // part of the one log line
    int lines;        // of the save's, besides the resumed run's: the value's, and what it takes along
    std::function<void()> check;
};

TEST_F(RunSaveResumeTest, ImpossibleValuesAreClampedOrLeftOutWithALineEach) {
    enterDungeon();
    fillTheFloor();
    ASSERT_TRUE(playStep(0));
    RunSaveKeeper::Running()->Flush();
    const std::string original = savedText();
    const auto firstItemOf = [](rapidjson::Document& d) -> rapidjson::Value& { return d["run"]["items"][0]; };
    const tUUID firstItem(parse(original)["run"]["items"][0]["uuid"].GetString());
    const auto firstItemAmount = [this, firstItem]() {
        tItemObjectData item;
        return manager()->GetItem(item, firstItem) ? item.amount : -1;
    };
    const std::vector<tEdit> edits = {
        {"a cell inside a wall",
         [](rapidjson::Document& d) {
             d["run"]["actors"][0]["cell"][0] = 0;
             d["run"]["actors"][0]["cell"][1] = 0;
         },
         "run.actors[0] stands on no floor cell", 1,
         [this] {
             int x = 0;
             int y = 0;
             manager()->GetMapInstance()->GetStartIndex(x, y);
             EXPECT_EQ(cell(), Vec2i(x, y));
         }},
        {"a negative amount", [&](rapidjson::Document& d) { firstItemOf(d)["amount"] = -5; },
         "run.items[0].amount -5 is outside 0", 1, [&] { EXPECT_EQ(firstItemAmount(), 0); }},
        {"an unknown item kind", [&](rapidjson::Document& d) { firstItemOf(d)["kind"] = "no-such-kind"; },
         "run.items[0] is of no item kind \"no-such-kind\"", 2, // and where it lay names nothing
         [&] {
             EXPECT_EQ(firstItemAmount(), -1);
             tMapItemData lying;
             EXPECT_FALSE(manager()->GetMapInstance()->GetItem(lying, firstItem));
         }},
        {"HP above the maximum",
         [](rapidjson::Document& d) { d["run"]["actors"][0]["parameters"]["HP"] = 100000; },
         "run.actors[0].parameters.HP 100000 is outside 0 to", 1,
         [this] { EXPECT_EQ(player()->GetParameterValue("HP"), player()->GetParameterValue("MaxHP")); }},
        {"an enemy inside a wall",
         [](rapidjson::Document& d) {
             d["run"]["actors"][1]["cell"][0] = 0;
             d["run"]["actors"][1]["cell"][1] = 0;
         },
         "run.actors[1] stands on no floor cell; left out", 1,
         [this] { EXPECT_EQ(manager()->GetActor(1), nullptr); }},
        {"a status effect of no kind",
         [](rapidjson::Document& d) { d["run"]["actors"][0]["statusEffects"][0]["kind"] = 42; },
         "run.actors[0].statusEffects[0] is of no known status effect", 1,
         [this] { EXPECT_EQ(player()->getStatusEffects().size(), 3u); }},
        {"negative energy", [](rapidjson::Document& d) { d["run"]["actors"][0]["energy"] = -3; },
         "run.actors[0].energy -3 is outside 0", 1, [this] { EXPECT_GE(player()->getActionEnergy(), 0); }},
        {"a floor below the last", [](rapidjson::Document& d) { d["run"]["floorNumber"] = 99; },
         "run.floorNumber 99 is outside 1 to 20", 1,
         [this]() { EXPECT_EQ(manager()->GetCurrentFloor(), 20); }},
        {"a tile code of no tile", [](rapidjson::Document& d) { d["run"]["floor"]["tiles"][0] = -7; },
         "floor.tiles holds 1 codes that are no tile", 1, [] {}},
    };
    for (const tEdit& edit : edits) {
        SCOPED_TRACE(edit.name);
        rapidjson::Document document = parse(original);
        edit.edit(document);
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        writeSave(buffer.GetString());
        log.reset();
        log = std::make_unique<LogCapture>();
        killAndRestart();
        ASSERT_EQ(log->count("RunSave: the saved run goes on"), 1);
        EXPECT_EQ(log->count(edit.line), 1) << "lines: " << log->lines().size();
        EXPECT_EQ(log->count("RunSave:"), edit.lines + 1) << "besides, the resumed run's line";
        edit.check();
    }
}

} // namespace
