#pragma once

#include "Engine/Scene/Node.h"

namespace engine {

// The root of a tree the runtime can run. Its content size is the visible size when it is created
// (and follows it when the frame is resized while it runs).
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

} // namespace engine
