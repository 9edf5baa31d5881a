/*
 * Gives the full-screen view tests a known configuration, a touch counter under the views and
 * helpers for tapping and finding points. SetUp and TearDown both go through useConfig, so a test
 * may switch to another folder in between without passing its settings on to the next.
 */
#include "game/Widget/ScreenViewWorld.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Assets/SpriteFrame.h"
#include "Engine/Input/TouchListener.h"
#include "Engine/Runtime/Runtime.h"
#include "Game/Config.h"
#include "Game/GameFunctions.h"

namespace widgettest {

void ScreenViewWorld::SetUp() {
    ActorWorld::SetUp();
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("Texture/SpriteSheet/MoveFloor.plist",
                                                                 "Texture/SpriteSheet/MoveFloor.png");
    useConfig("config/empty");
    listenBelow();
}

// The next tests find the settings as a fresh program does.
void ScreenViewWorld::TearDown() {
    useConfig("config/empty");
    ActorWorld::TearDown();
}

void ScreenViewWorld::useConfig(const std::string& folder) {
    const std::string fixtures = GLOOMHOLD_FIXTURES;
    // The chosen folder comes first, so its config file is found before one in the later folders.
    // Config is read again only after the paths have changed, or it would still hold the former
    // folder's values.
    engine::Assets::instance().setSearchPaths(
        {fixtures + "/game/" + folder, fixtures + "/game/actors", GLOOMHOLD_RESOURCES});
    Config::Initialize();
}

void ScreenViewWorld::tap(const engine::ScreenPoint& at) {
    // Both touches are injected before the frame is stepped, so no time passes between press and
    // lift.
    engine::Runtime::instance().injectTouchBegan(at);
    engine::Runtime::instance().injectTouchEnded(at);
    stepFrames(1, kStep);
}

engine::ScreenPoint ScreenViewWorld::centre() {
    return CalcPosition(engine::ScreenPoint(), nullptr, eOriginPositionType::Center);
}

engine::ScreenPoint ScreenViewWorld::middleOf(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    return engine::ScreenPoint(box.origin.x + box.size.width / 2.0f, box.origin.y + box.size.height / 2.0f);
}

} // namespace widgettest
