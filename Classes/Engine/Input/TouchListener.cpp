/*
 * Creates listeners that start enabled, not swallowing, and without handlers or an owner.
 */
#include "Engine/Input/TouchListener.h"

namespace engine {

TouchListener* TouchListener::create() {
    return makeObject<TouchListener>();
}

} // namespace engine
