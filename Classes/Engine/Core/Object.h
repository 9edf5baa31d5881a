#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// Base of every engine object that lives in the scene graph or is shared between owners
// (nodes, actions, components, listeners, textures, frames, animations, programs).
//
// Lifetime: objects are intrusively reference counted. A factory function (`create()`) returns a
// raw pointer whose first reference belongs to the per-frame ReleasePool; whoever keeps the object
// retains it (parents retain children, the action runner retains running actions and their targets,
// Ref<T> members retain what they point at). At the end of every frame the pool drops its
// references, freeing whatever nobody kept.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void retain();
    // Drops one reference; the object is deleted when none is left.
    void release();
    // Hands one reference to the current frame's release pool. Returns this for chaining.
    Object* autorelease();
    // Keeps the object alive until the current frame's pool drains, whoever lets go of it meanwhile.
    // Code that may drop the last owner of an object it is still using (a node removing itself
    // from a callback) calls this first.
    void keepAliveThisFrame();
    uint32_t referenceCount() const { return references_; }

protected:
    Object() = default;
    virtual ~Object();

private:
    uint32_t references_ = 1;
};

// The per-frame pool of pending releases. The runtime drains it once at the end of every frame;
// tests may drain it themselves.
class ReleasePool {
public:
    static ReleasePool& instance();
    void add(Object* object);
    // Releases every object added so far. Objects added while draining are released too.
    void drain();
    bool contains(const Object* object) const;
    size_t size() const { return pending_.size(); }

private:
    std::vector<Object*> pending_;
};

// Owning smart pointer: retains what it points at and releases it when reset or destroyed.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(T* object) : object_(object) { // NOLINT: implicit by design, like a raw pointer
        if (object_) {
            object_->retain();
        }
    }
    Ref(const Ref& other) : Ref(other.object_) {}
    Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <typename U> Ref(const Ref<U>& other) : Ref(other.get()) {}
    ~Ref() { reset(); }

    Ref& operator=(const Ref& other) {
        Ref(other).swap(*this);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        Ref(std::move(other)).swap(*this);
        return *this;
    }
    Ref& operator=(T* object) {
        Ref(object).swap(*this);
        return *this;
    }

    void reset() {
        if (T* old = std::exchange(object_, nullptr)) {
            old->release();
        }
    }
    void swap(Ref& other) noexcept { std::swap(object_, other.object_); }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    operator T*() const { return object_; } // NOLINT: lets a Ref stand where a raw pointer is expected

private:
    T* object_ = nullptr;
};

// Allocates T, runs its init(args...) and hands the first reference to the release pool.
// Returns null (and frees the object) when init fails. The usual body of a `create()`.
template <typename T, typename... Args> T* makeObject(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine
