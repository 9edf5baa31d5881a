// Files gone from the game's folder (a broken install, a half-copied mod): the font, a sprite sheet.
// The player loses what they held, says the log, and plays on.
#include "Engine/Assets/Assets.h"
#include "Engine/Assets/TextLayout.h"
#include "Game/Config.h"
#include "Game/GameInstance.h"
#include "integration/RunWorld.h"

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class MissingFilesTest : public runtest::RunWorld,
                         public testing::WithParamInterface<std::vector<std::string>> {
protected:
    void TearDown() override {
        engine::TextLayout::instance().clear();
        RunWorld::TearDown();
        fs::remove_all(folder_);
    }
    // The game's own files, linked one by one into a folder of their own, less those named.
    void useResourcesWithout(const std::vector<std::string>& missing) {
        folder_ = fs::temp_directory_path() / ("gloomhold-missing-" + std::to_string(::getpid()));
        const fs::path resources(GLOOMHOLD_RESOURCES);
        // The build's folder links to the repository's files: follow the links, name by name.
        for (const fs::directory_entry& entry :
             fs::recursive_directory_iterator(resources, fs::directory_options::follow_directory_symlink)) {
            const fs::path relative = entry.path().lexically_relative(resources);
            if (entry.is_regular_file() &&
                std::find(missing.begin(), missing.end(), relative.generic_string()) == missing.end()) {
                fs::create_directories((folder_ / relative).parent_path());
                fs::create_symlink(entry.path(), folder_ / relative);
            }
        }
        engine::Assets::instance().setSearchPaths({folder_.string()});
        engine::TextLayout::instance().clear();
        Config::Initialize();
        GameInstance::DestroyInstance();
    }

private:
    fs::path folder_;
};

TEST_P(MissingFilesTest, TheRunPlaysOnAndTheLogNamesWhatIsMissing) {
    useResourcesWithout(GetParam());
    enterDungeon();
    for (const std::string& file : GetParam()) {
        EXPECT_GE(log->count(fs::path(file).filename().string()), 1) << file;
    }
    clearEnemies();
    const Vec2i next = freeNeighbour(cell());
    tapCell(next);
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_EQ(cell(), next);
}

INSTANTIATE_TEST_SUITE_P(Files, MissingFilesTest,
                         testing::Values(std::vector<std::string>{"fonts/mplus-2p-regular.ttf"},
                                         std::vector<std::string>{"Texture/SpriteSheet/Maptip.plist"},
                                         std::vector<std::string>{"Texture/SpriteSheet/InGameScene.png"}));

} // namespace
