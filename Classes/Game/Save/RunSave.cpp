/*
 * Carries the run in progress between the live game objects and one JSON file. On the way out,
 * Capture gathers the run's JSON and copies of the generators, Compose makes the file's text, and
 * Write hands it to a background writer. On the way back, Load reads and checks the file, and
 * Restore builds the run into a manager. Functions that look at the file first wait for the
 * background writer, so they see the outcome of earlier writes and removals. Restore does not
 * repeat the checks on the document's shape, so it needs a run that has passed ParseShape or
 * Parse.
 */
#include "Game/Save/RunSave.h"

#include "Engine/Core/JsonDepthLimit.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/BackgroundFileWriter.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Game/GameInstance.h"
#include "Game/GridFunctions.h"
#include "Game/Maze/Maze.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"
#include "Game/Object/Map.h"
#include "Game/Random.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

namespace {

constexpr int kShadowZOrder = 1;

// Ties together the three places where a generator is found: its key in the file, its copy in a
// capture and the live generator in the game.
struct tGenerator {
    const char* key;
    std::mt19937 RunSave::tCapture::*copy;
    std::mt19937& (*live)();
};

// Capture, Compose and restoreGenerators all loop over this table, so a further generator needs a
// field in tCapture and a row here. The keys are part of the file format: under a changed key an
// older state would not be found.
const tGenerator kGenerators[] = {
    {"fraction", &RunSave::tCapture::fraction, &GetRandomGenerator},
    {"maze", &RunSave::tCapture::maze, &Maze::MazeRandomGenerator},
    {"map", &RunSave::tCapture::map, &Map::MapRandomGenerator},
    {"damage", &RunSave::tCapture::damage, &GameManager::DamageRandomGenerator},
};

void writeActors(SaveWriter& writer, const GameManager& manager) {
    std::vector<Actor*> actors;
    manager.GetAllActor(actors);
    writer.Key("actors");
    writer.StartArray();
    for (const Actor* actor : actors) {
        if (actor) {
            actor->WriteSave(writer);
        } else {
            // An empty slot is written as null to keep the later actors at their index;
            // restoreActors turns it back into an empty slot.
            writer.Null();
        }
    }
    writer.EndArray();
}

// Answers by looking the id up in the game's character data, so it is also false while there is no
// GameInstance. The record is only there to receive the result.
bool isKnownCharacter(const SaveValue& actor) {
    const SaveValue* id = save::Member(actor, "character");
    tCharacterParameter record;
    const GameInstance* game = GameInstance::getInstance();
    return id && id->IsString() && game && game->FindCharactorParameterById(record, id->GetString());
}

// Null unless the list has at least one entry, so a caller with a result may take element 0, the
// player.
const SaveValue* savedActors(const rapidjson::Document& document) {
    const SaveValue* run = save::Member(document, "run");
    const SaveValue* actors = run ? save::Member(*run, "actors") : nullptr;
    return actors && actors->IsArray() && !actors->Empty() ? actors : nullptr;
}

// What makes a run at all: without a floor and a player there is nothing to go on with.
bool holdsRunShape(const rapidjson::Document& document, std::string& reason) {
    const SaveValue* run = save::Member(document, "run");
    const SaveValue* floor = run ? save::Member(*run, "floor") : nullptr;
    const SaveValue* tiles = floor ? save::Member(*floor, "tiles") : nullptr;
    // Only the number of tiles is checked here; what they hold is judged by ReadTiles when the run
    // is restored.
    if (!tiles || !tiles->IsArray() || tiles->Size() != Map::kColumns * Map::kRows) {
        reason = "it holds no floor";
        return false;
    }
    if (!savedActors(document)) {
        reason = "it holds no player";
        return false;
    }
    return true;
}

// A run's save is some 40 KB; a file thousands of times larger is no save, and is not read into
// memory whole.
constexpr std::uintmax_t kLargestSave = 4 * 1024 * 1024;

// The size is asked for before anything is read, so an oversized file costs no memory; one of
// exactly 4,194,304 bytes still passes. An empty file reads as empty text and succeeds here, and
// ParseShape then refuses it.
bool readFile(const std::string& path, std::string& text) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::ifstream file(path, std::ios::binary);
    if (error || size > kLargestSave || !file) {
        return false;
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    text = contents.str();
    return !file.bad();
}

Vec2i startCell(const Map& map) {
    int x = 0;
    int y = 0;
    map.GetStartIndex(x, y);
    return Vec2i(x, y);
}

// Without a field layer the actor still gets its position and cell, but neither it nor its shadow
// is attached to a node.
void place(Actor& actor, const Vec2i& cell, engine::Node* fieldLayer) {
    engine::ScreenPoint position;
    CalcIndexToPosition(position, cell);
    actor.setPosition(position);
    actor.UpdateCurrentIndex(engine::ScreenPoint());
    if (fieldLayer) {
        fieldLayer->addChild(&actor);
        fieldLayer->addChild(actor.GetShadowSprite(), kShadowZOrder);
    }
}

// A cell in a wall or off the floor: the player goes back to the start, an enemy is left out.
bool savedCell(const SaveValue& saved, const Map& map, bool isPlayer, const std::string& where, Vec2i& cell) {
    // The map is asked only about a cell that could be read; a failed read has already logged its
    // own line.
    if (save::ReadCell(saved, "cell", cell, where) && map.IsFloorCell(cell)) {
        return true;
    }
    if (!isPlayer) {
        engine::log("RunSave: %s stands on no floor cell; left out", where.c_str());
        return false;
    }
    cell = startCell(map);
    engine::log("RunSave: %s stands on no floor cell; it starts at (%d, %d)", where.c_str(), cell.x, cell.y);
    return true;
}

// Every pass of the loop adds either an actor or an empty slot, so in a fresh manager entry i of
// the save becomes slot i: player, null, enemy puts the enemy at index 2. Leaving out a bad entry
// without a slot would shift all the actors after it.
void restoreActors(const SaveValue& actors, GameManager& manager, const Map& map, engine::Node* fieldLayer) {
    // Identifiers of the items that already have a place, shared by all actors. It starts with
    // those lying on the floor, so the map's items must be read before this function runs. An item
    // named twice stays with the first holder: the floor, then the actors in list order.
    std::set<std::string> held;
    for (const tMapItemData& lying : map.getItems()) {
        held.insert(lying.uuid());
    }
    const ActorInventory::ItemClaim claim = [&manager, &held](const tUUID& item, const std::string& where) {
        tItemObjectData live;
        // Unknown items are turned away before the set is touched, so only live ones are ever
        // marked as held.
        if (!manager.GetItem(live, item)) {
            engine::log("RunSave: %s names no saved item; left out", where.c_str());
            return false;
        }
        if (!held.insert(item()).second) {
            engine::log("RunSave: %s lies elsewhere already; left out", where.c_str());
            return false;
        }
        return true;
    };
    for (rapidjson::SizeType i = 0; i < actors.Size(); ++i) {
        const SaveValue& saved = actors[i];
        const std::string where = "run.actors[" + std::to_string(i) + "]";
        Vec2i cell;
        // The player is always entry 0. A null there is not taken for an empty slot but goes on to
        // the character check, which logs it.
        const bool isPlayer = i == 0;
        if (saved.IsNull() && !isPlayer) {
            manager.AddEmptyActorSlot();
            continue;
        }
        if (!isKnownCharacter(saved)) {
            engine::log("RunSave: %s is of no known character; left out", where.c_str());
            manager.AddEmptyActorSlot();
            continue;
        }
        // The player is placed first, so an enemy saved on the player's cell is the one left out.
        // The same holds between two enemies: the earlier entry keeps the cell.
        if (!savedCell(saved, map, isPlayer, where, cell) || (!isPlayer && manager.GetActor(cell))) {
            manager.AddEmptyActorSlot();
            continue;
        }
        Actor* actor = manager.AddActor(save::ReadText(saved, "character", where));
        if (!actor) {
            manager.AddEmptyActorSlot();
            continue;
        }
        // Placing comes before ReadSave, which expects an actor that already stands on its cell.
        place(*actor, cell, fieldLayer);
        actor->ReadSave(saved, where, claim);
    }
}

void restoreGenerators(const SaveValue& document) {
    const SaveValue* random = save::Member(document, "random");
    for (const tGenerator& generator : kGenerators) {
        const SaveValue* state = random ? save::Member(*random, generator.key) : nullptr;
        // A state that cannot be read leaves its generator untouched, and the others are still
        // restored, so one damaged entry does not cost the run.
        if (!state || !state->IsString() || !ReadRandomState(generator.live(), state->GetString())) {
            engine::log("RunSave: random.%s is no generator state; it draws on as it stands", generator.key);
        }
    }
}

// One writer for the program's life: its end, after main, finishes the last save asked for.
engine::BackgroundFileWriter& fileWriter() {
    static engine::BackgroundFileWriter writer;
    return writer;
}

} // namespace

namespace RunSave {

std::string FilePath() {
    return engine::KeyValueStore::instance().getStorageFolder() + "/" + kFileName;
}

bool Exists() {
    WaitUntilWritten();
    // With the error code, a failed query counts as no file and throws nothing.
    std::error_code error;
    return std::filesystem::exists(FilePath(), error);
}

// Builds a single object out of three parts: the manager's own members, then "floor", then
// "actors". Without a map the floor stays an empty object, which holdsRunShape would refuse on
// reading.
tCapture Capture(const GameManager& manager) {
    rapidjson::StringBuffer buffer;
    SaveWriter writer(buffer);
    writer.StartObject();
    manager.WriteSave(writer);
    writer.Key("floor");
    writer.StartObject();
    if (const Map* map = manager.GetMapInstance()) {
        map->WriteSave(writer);
    }
    writer.EndObject();
    writeActors(writer, manager);
    writer.EndObject();
    tCapture capture;
    capture.run.assign(buffer.GetString(), buffer.GetSize());
    for (const tGenerator& generator : kGenerators) {
        // The generator is copied by value, so draws made after the capture do not change what
        // will be written.
        capture.*generator.copy = generator.live();
    }
    return capture;
}

std::string Compose(const tCapture& capture) {
    rapidjson::StringBuffer buffer;
    SaveWriter writer(buffer);
    writer.StartObject();
    save::WriteInt(writer, "format", kFormat);
    save::WriteText(writer, "version", GLOOMHOLD_VERSION);
    writer.Key("run");
    // The captured text goes in as it is, without being parsed again; it must therefore be one
    // complete JSON object, as Capture leaves it.
    writer.RawValue(capture.run.data(), capture.run.size(), rapidjson::kObjectType);
    writer.Key("random");
    writer.StartObject();
    for (const tGenerator& generator : kGenerators) {
        save::WriteText(writer, generator.key, WriteRandomState(capture.*generator.copy));
    }
    writer.EndObject();
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

void Write(const tCapture& capture) {
    // The data folder is made when the settings are first written; a run may end its first turn
    // before that.
    std::error_code error;
    std::filesystem::create_directories(engine::KeyValueStore::instance().getStorageFolder(), error);
    fileWriter().write(FilePath(), Compose(capture));
}

void Delete() {
    fileWriter().remove(FilePath());
}

void WaitUntilWritten() {
    fileWriter().waitUntilIdle();
}

std::string WriteFailure() {
    return fileWriter().lastFailure();
}

bool ParseShape(std::string_view text, rapidjson::Document& out, std::string& reason) {
    if (text.empty()) {
        reason = "it is empty";
        return false;
    }
    engine::LimitedJsonParse<rapidjson::kParseValidateEncodingFlag> parse(text);
    out.Populate(parse);
    // The parser's message doubles as the result: empty means the text was parsed, which also
    // clears a reason left from an earlier call.
    reason = parse.failure();
    if (!reason.empty()) {
        return false;
    }
    const SaveValue* format = save::Member(out, "format");
    const SaveValue* version = save::Member(out, "version");
    // Both must match exactly, and each type is tested before its value is read, so a format of
    // "1" in quotes is refused.
    if (!format || !format->IsInt() || format->GetInt() != kFormat || !version || !version->IsString() ||
        std::string(version->GetString()) != GLOOMHOLD_VERSION) {
        reason = "it is no save of this version (format " + std::to_string(kFormat) + ", version " +
                 GLOOMHOLD_VERSION + ")";
        return false;
    }
    return holdsRunShape(out, reason);
}

// Needs the character data to be loaded. Before that, even a good save would be refused, and Load
// would then set it aside.
bool Parse(std::string_view text, rapidjson::Document& out, std::string& reason) {
    if (!ParseShape(text, out, reason)) {
        return false;
    }
    if (!isKnownCharacter((*savedActors(out))[0])) {
        reason = "it holds no player of a known character";
        return false;
    }
    return true;
}

bool ReadText(std::string& text) {
    WaitUntilWritten();
    return readFile(FilePath(), text);
}

// A missing file gives null and leaves everything as it is. A file that is there but fails to read
// or parse is moved out of the way, so the next start does not meet it again.
std::shared_ptr<const tSavedRun> Load() {
    if (!Exists()) {
        return nullptr;
    }
    std::string text;
    if (!ReadText(text)) {
        SetAside("it cannot be read, or is far larger than any run");
        return nullptr;
    }
    auto saved = std::make_shared<tSavedRun>();
    std::string reason;
    if (!Parse(text, saved->document, reason)) {
        SetAside(reason);
        return nullptr;
    }
    return saved;
}

void SetAside(const std::string& reason) {
    // A write still under way could otherwise put a new file at this path after the rename.
    WaitUntilWritten();
    const std::string path = FilePath();
    const std::string aside = path + kSetAsideSuffix;
    std::error_code error;
    // A file set aside earlier under the same name is replaced, so only the latest is kept. If the
    // move fails, the save is removed instead, so that it is not offered again.
    std::filesystem::rename(path, aside, error);
    if (error) {
        std::filesystem::remove(path, error);
    }
    engine::log("RunSave: \"%s\" is set aside as \"%s\": %s; a new game begins", path.c_str(), aside.c_str(),
                reason.c_str());
}

int FloorOf(const tSavedRun& saved) {
    const SaveValue* run = save::Member(saved.document, "run");
    const SaveValue* floor = run ? save::Member(*run, "floorNumber") : nullptr;
    // A missing number, a text, 0 or -3 all give 1. There is no upper limit here; Restore passes
    // lastFloor on for that.
    return floor && floor->IsInt() && floor->GetInt() >= 1 ? floor->GetInt() : 1;
}

// The order matters: the tiles must be there before the floor is shown and cells are checked, the
// manager's items before the actors claim theirs, and the floor's items before that too.
Actor* Restore(const tSavedRun& saved, GameManager& manager, engine::Node* fieldLayer,
               engine::Node* miniMapLayer, int lastFloor) {
    const SaveValue& run = *save::Member(saved.document, "run");
    const SaveValue& floor = *save::Member(run, "floor");
    Map* map = manager.GetMapInstance();
    // Refused tiles end the restore before the manager's own numbers or any actor have been
    // touched.
    if (!map || !map->ReadTiles(floor)) {
        return nullptr;
    }
    manager.ReadSave(run, lastFloor);
    map->ShowFloor(fieldLayer, miniMapLayer);
    map->ReadItems(floor);
    restoreActors(*save::Member(run, "actors"), manager, *map, fieldLayer);
    // The generators come after the floor and the actors, so a draw made while building those
    // cannot move them from their saved state.
    restoreGenerators(saved.document);
    map->UpdateMiniMap();
    return manager.GetActor(0);
}

} // namespace RunSave
