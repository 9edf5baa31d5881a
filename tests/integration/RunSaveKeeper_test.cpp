// When the run is written: at most once a second while it is played, at once on a floor change and
// when the program goes to the background; never again once it has ended, whatever the ending. And
// what the title makes of the file it finds: a run to continue, or one set aside for a new game.
#include "Engine/Runtime/Runtime.h"
#include "Game/Config.h"
#include "Game/Save/RunSave.h"
#include "Game/Save/RunSaveKeeper.h"
#include "Game/Scene/TitleScene.h"
#include "integration/RunSaveWorld.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class RunSaveKeeperTest : public runtest::RunSaveWorld {
protected:
    // The turn the file holds; 0 when there is no readable file.
    int savedTurn() const {
        const rapidjson::Document saved = parse(savedText());
        return saved.IsObject() && saved.HasMember("run") ? saved["run"]["turn"].GetInt() : 0;
    }

    // A step to a free neighbour, watching the file every frame: when it changed, by the clock.
    void stepWatchingWrites(std::vector<double>& writes) {
        tapCell(freeNeighbour(cell()));
        ASSERT_TRUE(stepUntil([&]() {
            watch(writes);
            return manager()->getNumberOfRunningActions() == 0 && player()->IsActionFinished();
        }));
    }
    void watch(std::vector<double>& writes) {
        const std::string text = savedText();
        if (text != m_lastSeen) {
            m_lastSeen = text;
            writes.push_back(engine::Runtime::instance().now());
        }
    }

    void post(engine::PlatformEvent::Kind kind) {
        engine::PlatformEvent event;
        event.kind = kind;
        engine::Runtime::instance().postPlatformEvent(event);
        stepFrames(1);
    }

private:
    std::string m_lastSeen;
};

TEST_F(RunSaveKeeperTest, TheRunIsWrittenAtMostOnceASecondAndCatchesUpWithinOne) {
    enterDungeon();
    clearEnemies();
    EXPECT_FALSE(RunSave::Exists()) << "nothing is written before the first turn ends";
    std::vector<double> writes;
    for (int step = 0; step < 8; ++step) {
        stepWatchingWrites(writes);
    }
    ASSERT_GE(writes.size(), 2u);
    for (size_t i = 1; i < writes.size(); ++i) {
        EXPECT_GE(writes[i] - writes[i - 1], RunSaveKeeper::kWriteInterval - 1e-9) << "write " << i;
    }
    EXPECT_LT(writes.size(), 8u) << "eight quick turns are not eight writes";
    stepSeconds(RunSaveKeeper::kWriteInterval + 0.1);
    EXPECT_EQ(savedTurn(), manager()->GetTurnNumber()) << "the last turn is written within a second";
}

TEST_F(RunSaveKeeperTest, AFloorChangeAndTheBackgroundAreWrittenAtOnce) {
    enterDungeon();
    clearEnemies();
    std::vector<double> writes;
    stepWatchingWrites(writes);
    stepWatchingWrites(writes); // within a second of the first write: waits
    ASSERT_LT(savedTurn(), manager()->GetTurnNumber());
    post(engine::PlatformEvent::Kind::EnterBackground);
    EXPECT_EQ(savedTurn(), manager()->GetTurnNumber());
    post(engine::PlatformEvent::Kind::EnterForeground);

    manager()->NextFloor(); // what the floor transition does once the screen is dark
    const rapidjson::Document saved = parse(savedText());
    EXPECT_EQ(saved["run"]["floorNumber"].GetInt(), 2);
    EXPECT_EQ(saved["run"]["turn"].GetInt(), 1);
}

TEST_F(RunSaveKeeperTest, EveryEndingDeletesTheSaveAndTheTitleThenOffersANewGame) {
    for (const char* ending : {"GAME OVER", "GAME CLEAR"}) {
        SCOPED_TRACE(ending);
        startAfresh();
        clearEnemies();
        std::vector<double> writes;
        stepWatchingWrites(writes);
        ASSERT_TRUE(RunSave::Exists());
        dungeon()->createOutro(ending);
        EXPECT_FALSE(RunSave::Exists());
        stepWatchingWrites(writes); // a turn that still ends under the ending writes nothing
        stepSeconds(2.0);
        EXPECT_FALSE(RunSave::Exists());
        restartToTitle();
        ASSERT_NE(running<TitleScene>(), nullptr);
        EXPECT_FALSE(running<TitleScene>()->offersSavedRun());
    }
}

TEST_F(RunSaveKeeperTest, TheBlowThatKillsThePlayerDeletesTheSaveBeforeTheTurnEnds) {
    enterDungeon();
    clearEnemies();
    std::vector<double> writes;
    stepWatchingWrites(writes);
    ASSERT_TRUE(RunSave::Exists());
    player()->Damage(1);
    EXPECT_TRUE(RunSave::Exists()) << "a blow the player lives through changes nothing";
    player()->Damage(100000);
    EXPECT_FALSE(RunSave::Exists()) << "a kill of the program now cannot bring the run back";
    restartToTitle();
    EXPECT_FALSE(running<TitleScene>()->offersSavedRun());
}

// Whatever lies in the file, the title either offers the run or sets the file aside with one line
// and offers a new game.
TEST_F(RunSaveKeeperTest, TheTitleContinuesAGoodSaveAndSetsAsideOneItCannotUse) {
    enterDungeon();
    clearEnemies();
    std::vector<double> writes;
    stepWatchingWrites(writes);
    RunSaveKeeper::Running()->Flush();
    const std::string good = savedText();
    ASSERT_FALSE(good.empty());
    std::string otherVersion = good;
    otherVersion.replace(otherVersion.find(GLOOMHOLD_VERSION), std::string(GLOOMHOLD_VERSION).size(),
                         "99.0.0");
    std::string futureFormat = good;
    futureFormat.replace(futureFormat.find("\"format\":1"), 10, "\"format\":2");
    std::string noPlayer = good;
    noPlayer.replace(noPlayer.find("\"actors\":["), 10, "\"actors\":[null,");
    const struct {
        const char* name;
        std::string text;
    } bad[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"damaged", "{\"format\":1,,\"version\""},
        {"nested too deeply", std::string(200, '[') + std::string(200, ']')},
        {"of a future format", futureFormat},
        {"of another version", otherVersion},
        {"without a player", noPlayer},
        {"no object at all", "[1, 2, 3]"},
        {"far larger than any run", std::string(5 * 1024 * 1024, ' ')},
    };
    const std::string aside = RunSave::FilePath() + RunSave::kSetAsideSuffix;
    for (const auto& save : bad) {
        SCOPED_TRACE(save.name);
        restartToTitle();
        writeSave(save.text);
        std::filesystem::remove(aside);
        log.reset();
        log = std::make_unique<LogCapture>();
        restartToTitle();
        const TitleScene* title = running<TitleScene>();
        ASSERT_NE(title, nullptr);
        EXPECT_FALSE(title->offersSavedRun());
        EXPECT_EQ(title->getMessageLabel()->getString(),
                  Config::GetStringParameter("Title/MessageLabel", ""));
        EXPECT_EQ(log->count("is set aside"), 1);
        EXPECT_FALSE(RunSave::Exists());
        EXPECT_TRUE(std::filesystem::exists(aside));
        tap(centre());
        ASSERT_TRUE(stepUntil([this]() { return dungeon() != nullptr; }, 2.0));
        EXPECT_EQ(log->count("the saved run goes on"), 0) << "a new game begins";
    }

    restartToTitle();
    writeSave(good);
    restartToTitle();
    ASSERT_NE(running<TitleScene>(), nullptr);
    EXPECT_TRUE(running<TitleScene>()->offersSavedRun());
    EXPECT_EQ(running<TitleScene>()->getMessageLabel()->getString(), "タップしてつづきから");
}

} // namespace

// The writing is done in the background and fails every second while the disk cannot take it: the
// player's log hears of it once, and again only after it has worked in between.
TEST_F(RunSaveKeeperTest, AWriteThatKeepsFailingIsSaidOnceUntilItWorksAgain) {
    enterDungeon();
    clearEnemies();
    const std::string blocked = RunSave::FilePath();
    const auto block = [&blocked]() { // a folder in the file's place cannot be replaced
        RunSave::WaitUntilWritten();
        std::filesystem::remove(blocked);
        std::filesystem::create_directory(blocked);
        std::ofstream(blocked + "/inside") << "x";
    };
    block();
    const char* const said = "the save file could not be updated";
    std::vector<double> writes;
    for (int step = 0; step < 4; ++step) {
        stepWatchingWrites(writes);
        stepSeconds(RunSaveKeeper::kWriteInterval);
    }
    RunSaveKeeper::Running()->Flush();
    EXPECT_EQ(log->count(said), 1);

    std::filesystem::remove_all(blocked);
    stepWatchingWrites(writes);
    RunSaveKeeper::Running()->Flush();
    EXPECT_EQ(savedTurn(), manager()->GetTurnNumber());
    EXPECT_EQ(log->count(said), 1);

    block();
    stepSeconds(RunSaveKeeper::kWriteInterval);
    stepWatchingWrites(writes);
    RunSaveKeeper::Running()->Flush();
    EXPECT_EQ(log->count(said), 2);
    std::filesystem::remove_all(blocked);
}
