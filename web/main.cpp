// The browser's program: the packed files are the game's files, a folder kept in the browser's
// storage holds its settings, and the game runs on the page's canvas, one frame per animation frame
// of the browser.
#include "Engine/Assets/Assets.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Backends/Web/WebAudio.h"
#include "Engine/Backends/Web/WebBackend.h"
#include "Engine/Backends/Web/WebStorage.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Game/RandomSeed.h"
#include "Game/Scene/GameApplication.h"

#include <emscripten/emscripten.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace {

constexpr const char* kCanvas = "#canvas";
// Where the packer puts the game's files (web/CMakeLists.txt).
constexpr const char* kGameFiles = "/gloomhold";
constexpr const char* kDataFolder = "/data";

void runFrame() {
    engine::Runtime& runtime = engine::Runtime::instance();
    const bool first = runtime.getFrameCount() == 0;
    runtime.frame();
    if (first) {
        // The page takes its loading bar away and notes the time.
        EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
    }
}

void startGame() {
    engine::KeyValueStore::instance().setStorageFolder(kDataFolder);
    engine::Runtime& runtime = engine::Runtime::instance();
    runtime.setViewFactory(
        [](const std::string&,
           const engine::GLContextAttributes& attributes) -> std::unique_ptr<engine::Backend> {
            return engine::WebBackend::create(kCanvas, attributes);
        });
    engine::setAudio(std::make_unique<engine::WebAudio>());
    runtime.launch(std::make_unique<GameApplication>());
    if (!runtime.hasView()) {
        EM_ASM(if (Module.onNoView) Module.onNoView(););
        return;
    }
    // Once per animation frame of the browser, which also stops calling it in a hidden tab.
    emscripten_set_main_loop(runFrame, 0, 0);
}

// The page hands on "--seed N" from its address ("?seed=N").
void seedFromArguments(int argc, char** argv) {
    if (argc < 3 || std::strcmp(argv[1], "--seed") != 0) {
        return;
    }
    char* end = nullptr;
    errno = 0;
    const unsigned long long seed = std::strtoull(argv[2], &end, 10);
    if (errno != 0 || end == argv[2] || *end != '\0' || seed > std::numeric_limits<uint32_t>::max()) {
        engine::log("Gloomhold: the seed \"%s\" is no whole number up to %u; the floors are random", argv[2],
                    std::numeric_limits<uint32_t>::max());
        return;
    }
    SeedAllRandom(static_cast<uint32_t>(seed));
    engine::log("Gloomhold: seed %llu", seed);
}

} // namespace

int main(int argc, char** argv) {
    engine::log("Gloomhold %s starting in the browser", GLOOMHOLD_VERSION);
    seedFromArguments(argc, argv);
    engine::Assets::instance().setSearchPaths({kGameFiles});
    engine::mountWebStorage(kDataFolder, startGame);
    return 0;
}
