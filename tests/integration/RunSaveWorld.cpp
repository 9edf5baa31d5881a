/*
 * Closes and reopens the game inside one test process, so that a run can be followed across a
 * restart through its save file. Each restart tears the runtime down first and then decides what
 * becomes of the file: put back as it was, kept as the closing scene left it, or deleted. The
 * file's writes run in the background, so reading or replacing it waits for them first. States are
 * compared as JSON, after unique identifiers have been renamed by order of appearance.
 */
#include "integration/RunSaveWorld.h"

#include "Engine/Runtime/HeadlessBackend.h"
#include "Engine/Runtime/Runtime.h"
#include "Game/GameInstance.h"
#include "Game/Object/Map.h"
#include "Game/RandomSeed.h"
#include "Game/Save/RunSave.h"
#include "Game/Scene/GameApplication.h"
#include "Game/Scene/SplashScene.h"
#include "Game/Scene/TitleScene.h"

#include <fstream>
#include <map>
#include <sstream>

namespace runtest {

namespace {

constexpr int kWall = 1;
constexpr int kStairs = 2;
const eDirection kDirections[] = {eDirection::left_back,  eDirection::back,  eDirection::right_back,
                                  eDirection::left_front, eDirection::front, eDirection::right_front};

// Goes by shape alone: 36 characters with dashes at 8, 13, 18 and 23. The other characters are not
// checked.
bool isIdentifier(const rapidjson::Value& value) {
    if (!value.IsString() || value.GetStringLength() != 36) {
        return false;
    }
    const char* text = value.GetString();
    return text[8] == '-' && text[13] == '-' && text[18] == '-' && text[23] == '-';
}

// The map is shared by the whole walk, so a repeated identifier keeps its name: A, B, A becomes
// #1, #2, #1. For a known key emplace adds nothing and returns the old entry. Object keys are left
// alone.
void normalise(rapidjson::Value& value, std::map<std::string, std::string>& names,
               rapidjson::Document::AllocatorType& allocator) {
    if (isIdentifier(value)) {
        const auto found = names.emplace(value.GetString(), "#" + std::to_string(names.size() + 1)).first;
        value.SetString(found->second.c_str(), allocator);
    } else if (value.IsObject()) {
        for (auto& member : value.GetObject()) {
            normalise(member.value, names, allocator);
        }
    } else if (value.IsArray()) {
        for (auto& element : value.GetArray()) {
            normalise(element, names, allocator);
        }
    }
}

} // namespace

// The file as the game has asked for it so far: its writes are done in the background.
std::string RunSaveWorld::savedText() const {
    RunSave::WaitUntilWritten();
    std::ifstream file(RunSave::FilePath(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void RunSaveWorld::writeSave(const std::string& text) const {
    RunSave::WaitUntilWritten(); // no write of the game's still to come lands over this one
    std::ofstream(RunSave::FilePath(), std::ios::binary) << text;
}

std::string RunSaveWorld::liveState() const {
    return RunSave::Compose(RunSave::Capture(*manager()));
}

rapidjson::Document RunSaveWorld::parse(const std::string& text) {
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    return document;
}

// The old scene ends while the GameInstance still exists; the backend and frame interval are then
// set anew for the next launch.
void RunSaveWorld::relaunchRuntime() {
    engine::Runtime::instance().reset();
    GameInstance::DestroyInstance();
    engine::Runtime::instance().setBackend(std::make_unique<engine::HeadlessBackend>());
    engine::Runtime::instance().setFrameInterval(kFrame);
}

void RunSaveWorld::killAndRestart() {
    const std::string left = savedText();
    relaunchRuntime(); // the scene's end writes what a kill would have lost: the file goes back
    // Empty text stands for no file, so one written by the closing scene is removed.
    if (left.empty()) {
        RunSave::Delete();
    } else {
        writeSave(left);
    }
    enterDungeon();
}

void RunSaveWorld::quitAndRestart() {
    relaunchRuntime();
    enterDungeon();
}

// Deleting comes after the relaunch, because the old scene's end may write a save again.
void RunSaveWorld::startAfresh() {
    relaunchRuntime();
    RunSave::Delete();
    SeedAllRandom(kSeed);
    enterDungeon();
}

void RunSaveWorld::restartToTitle() {
    relaunchRuntime();
    engine::Runtime::instance().launch(std::make_unique<GameApplication>());
    stepSeconds(0.6);
    tap(centre());
    ASSERT_TRUE(stepUntil([this]() { return running<TitleScene>() != nullptr; }, 2.0));
}

bool RunSaveWorld::playStep(int step) {
    if (!player() || player()->IsDead() || dungeon()->isOutroShown()) {
        return false;
    }
    const Map* map = manager()->GetMapInstance();
    // Step 4 tries directions 4, 5, 0, 1, 2, 3.
    for (int turn = 0; turn < 6; ++turn) {
        const Vec2i next = cell() + CalcDirectionToMapOffset(kDirections[(step + turn) % 6]);
        const int type = map->GetType(next.x, next.y / 2);
        // A y of -1 halves to row 0, so the type alone cannot rule it out.
        if (next.x >= 0 && next.y >= 0 && type != kWall && type != kStairs) {
            tapCell(next);
            return stepUntilIdle();
        }
    }
    return false;
}

void RunSaveWorld::normaliseIdentifiers(rapidjson::Document& document) {
    std::map<std::string, std::string> names;
    normalise(document, names, document.GetAllocator());
}

} // namespace runtest
