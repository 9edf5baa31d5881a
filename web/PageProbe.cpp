/*
 * Builds the page's description as one JSON string, piece by piece, from a single look at the
 * screen. DescribePage opens and closes the object; the dungeon part goes in between only when
 * there is a game manager, and its player, drawer and options parts only when those exist.
 * Positions become CSS pixels as they are written.
 */
#include "PageProbe.h"

#include "autoplay/Screen.h"

#include "Engine/Audio/Audio.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Game/GridFunctions.h"
#include "Game/Object/Actor.h"
#include "Game/Object/GameManager.h"
#include "Game/Save/RunSave.h"
#include "Game/Scene/InGameScene.h"
#include "Game/Widget/WInventory.h"
#include "Game/Widget/WOptionWindow.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace web {
namespace {

std::string number(double value) {
    // JSON has no NaN or infinity.
    if (!std::isfinite(value)) {
        return "null";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// A design point as the page's pointer reports it: CSS pixels from the canvas's top left.
std::string point(const engine::ScreenPoint& design) {
    const engine::ScreenPoint pixel = engine::Runtime::instance().designToPixel(design);
    // At a ratio of 2, canvas pixel 300 is written as 150.00.
    const double ratio = emscripten_get_device_pixel_ratio();
    return "[" + number(pixel.x / ratio) + "," + number(pixel.y / ratio) + "]";
}

std::string slider(const WOptionWindow::Slider* slider) {
    const engine::Rect track = autoplay::WorldRectOf(slider);
    // Both ends lie on the track's middle line: origin (100, 50) and size 200 × 20 give (100, 60)
    // and (300, 60) before conversion.
    const float middle = track.origin.y + track.size.height / 2.0f;
    return "{\"left\":" + point(engine::ScreenPoint(track.origin.x, middle)) +
           ",\"right\":" + point(engine::ScreenPoint(track.origin.x + track.size.width, middle)) +
           ",\"value\":" + number(slider->getValue()) + "}";
}

std::string dungeon(const autoplay::Screen& screen) {
    // Each part brings its own leading comma, since the caller has already written members before
    // it.
    std::string json = ",\"floor\":" + std::to_string(screen.manager->GetCurrentFloor()) +
                       ",\"turn\":" + std::to_string(screen.manager->GetTurnNumber()) +
                       ",\"canAct\":" + (screen.playerCanAct ? "true" : "false");
    if (screen.player) {
        const Vec2i cell = screen.player->GetCurrentIndex();
        const auto pointOf = [&](const Vec2i& index) {
            engine::ScreenPoint position;
            // This position is in the field layer's own coordinates; converting it through the
            // layer takes in where the layer now stands.
            CalcIndexToPosition(position, index);
            return point(screen.dungeon->getFieldLayer()->convertToWorldSpace(position));
        };
        json += ",\"cell\":[" + std::to_string(cell.x) + "," + std::to_string(cell.y) +
                "],\"player\":" + pointOf(cell) + ",\"neighbours\":[";
        // Relies on the directions running from 0 without gaps up to none. The points come in that
        // order, and a neighbour is listed whether or not it can be entered.
        for (int direction = 0; direction < static_cast<int>(eDirection::none); ++direction) {
            json += (direction ? "," : "") +
                    pointOf(cell + CalcDirectionToMapOffset(static_cast<eDirection>(direction)));
        }
        json += "]";
    }
    if (screen.drawer) {
        json += std::string(",\"drawer\":{\"open\":") + (screen.drawer->isClosed() ? "false" : "true") +
                ",\"tab\":" + point(autoplay::MiddleOf(screen.drawer->getTab())) +
                ",\"options\":" + point(autoplay::MiddleOf(screen.drawer->getOptionButton())) + "}";
    }
    if (screen.options) {
        json += ",\"options\":{\"speed\":" + slider(screen.options->getActionSpeedSlider()) +
                ",\"opacity\":" + slider(screen.options->getOpacitySlider()) + "}";
    }
    return json;
}

} // namespace

std::string DescribePage() {
    const autoplay::Screen screen = autoplay::LookAtScreen();
    // Indexed by screen.kind: the order must match that enum, and a new kind needs a name here.
    const char* const kNames[] = {"none", "splash", "title", "dungeon"};
    const engine::KeyValueStore& store = engine::KeyValueStore::instance();
    // As the default it comes out as null, which tells a setting that was not stored from one
    // stored as 0.
    const float unset = std::numeric_limits<float>::quiet_NaN();
    std::string json = std::string("{\"screen\":\"") + kNames[static_cast<int>(screen.kind)] + "\"" +
                       ",\"animating\":" + (engine::Runtime::instance().isAnimating() ? "true" : "false") +
                       ",\"music\":" + (engine::audio().isMusicPlaying() ? "true" : "false") +
                       ",\"saved\":" + (RunSave::Exists() ? "true" : "false");
    if (screen.manager) {
        json += dungeon(screen);
    }
    json += ",\"stored\":{\"ActionTime\":" + number(store.getFloat("ActionTime", unset)) +
            ",\"MiniMapOpacity\":" + number(store.getFloat("MiniMapOpacity", unset)) + "}}";
    return json;
}

} // namespace web

// The page's test reads it through Module.ccall.
extern "C" EMSCRIPTEN_KEEPALIVE const char* gloomhold_describe_page() {
    // Static, so that the returned pointer outlives the call; the next call replaces the text, so
    // a caller must copy it before then.
    static std::string description;
    description = web::DescribePage();
    return description.c_str();
}
