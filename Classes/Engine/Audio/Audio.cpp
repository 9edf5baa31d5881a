#include "Engine/Audio/Audio.h"

#include "Engine/Audio/NullAudio.h"

namespace engine {
namespace {

std::unique_ptr<Audio>& backend() {
    static std::unique_ptr<Audio> current = std::make_unique<NullAudio>();
    return current;
}

} // namespace

Audio& audio() {
    return *backend();
}

void setAudio(std::unique_ptr<Audio> replacement) {
    // There is always a back end: without one the game plays on silently.
    backend() = replacement ? std::move(replacement) : std::make_unique<NullAudio>();
}

} // namespace engine
