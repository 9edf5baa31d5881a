// The JSON action lists and frame-animation lists, each input read as both by a fresh game manager
// (which caches what it has read once).
#include "FuzzSupport.h"

#include "Engine/Core/Object.h"
#include "Game/Object/GameManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    fuzz::writeInput("ActionList/Fuzz.json", data, size);
    {
        engine::Ref<GameManager> manager(GameManager::create());
        ActionList actions;
        manager->LoadActionList(actions, "ActionList/Fuzz.json");
        manager->LoadFrameAnimationList("ActionList/Fuzz.json");
    }
    engine::ReleasePool::instance().drain();
    return 0;
}
