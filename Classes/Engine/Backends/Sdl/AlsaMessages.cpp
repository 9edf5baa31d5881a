/*
 * Replaces ALSA's process-wide error handler with one that discards every message it gets.
 */
#include "Engine/Backends/Sdl/AlsaMessages.h"

#include <alsa/asoundlib.h>

namespace engine {
namespace {

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void silenceAlsaMessages() {
    snd_lib_error_set_handler(&ignoreAlsaMessage);
}

} // namespace engine
