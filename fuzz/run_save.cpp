// The saved run: parsed as the title parses it and, when it passes, built into a fresh game manager
// without a view, as the dungeon builds it.
#include "FuzzSupport.h"

#include "Engine/Core/Object.h"
#include "Game/Object/GameManager.h"
#include "Game/Save/RunSave.h"

namespace {

constexpr int kLastFloor = 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    fuzz::inputFolder(); // the game's tables from Resources
    {
        tSavedRun saved;
        std::string reason;
        if (RunSave::Parse(fuzz::text(data, size), saved.document, reason)) {
            engine::Ref<GameManager> manager(GameManager::create());
            RunSave::Restore(saved, *manager, nullptr, nullptr, kLastFloor);
        }
    }
    engine::ReleasePool::instance().drain();
    return 0;
}
