/*
 * Creates key listeners, which start enabled, without owner or handlers.
 */
#include "Engine/Input/KeyListener.h"

namespace engine {

KeyListener* KeyListener::create() {
    return makeObject<KeyListener>();
}

} // namespace engine
