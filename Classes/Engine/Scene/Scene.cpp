/*
 * Creates scene nodes whose content size is the runtime's visible size at the moment of
 * initialisation.
 */
#include "Engine/Scene/Scene.h"

#include "Engine/Runtime/Runtime.h"

namespace engine {

Scene* Scene::create() {
    return makeObject<Scene>();
}

bool Scene::init() {
    if (!Node::init()) {
        return false;
    }
    setContentSize(Runtime::instance().getVisibleSize());
    return true;
}

} // namespace engine
