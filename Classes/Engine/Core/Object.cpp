#include "Engine/Core/Object.h"

#include <algorithm>

namespace engine {

Object::~Object() = default;

void Object::retain() {
    ++references_;
}

void Object::release() {
    if (--references_ == 0) {
        delete this;
    }
}

Object* Object::autorelease() {
    ReleasePool::instance().add(this);
    return this;
}

void Object::keepAliveThisFrame() {
    retain();
    autorelease();
}

ReleasePool& ReleasePool::instance() {
    static ReleasePool pool;
    return pool;
}

void ReleasePool::add(Object* object) {
    pending_.push_back(object);
}

void ReleasePool::drain() {
    // Releasing may free objects whose destructors hand further objects to the pool; keep going
    // until nothing is left.
    while (!pending_.empty()) {
        std::vector<Object*> batch;
        batch.swap(pending_);
        for (Object* object : batch) {
            object->release();
        }
    }
}

bool ReleasePool::contains(const Object* object) const {
    return std::find(pending_.begin(), pending_.end(), object) != pending_.end();
}

} // namespace engine
