#pragma once

namespace engine {

// ALSA writes its own diagnostics to standard error while SDL looks for a sound card (a dozen lines
// on a machine without one). The audio back end reports the outcome itself, in one line, so it
// silences the library's messages before opening the device.
void silenceAlsaMessages();

} // namespace engine
