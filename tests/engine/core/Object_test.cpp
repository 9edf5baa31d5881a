/*
 * Checks reference counting, the release pool and Ref together. makeObject leaves a new object's
 * only reference to the pool, so it dies at the next drain unless someone retains it. Counted adds
 * one to a counter owned by the test when it is destroyed, which makes the moment of each death
 * visible.
 */
#include "Engine/Core/Object.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class Counted : public Object {
public:
    bool init(int* destroyed, bool succeed = true) {
        // Set even when init is to fail, because the destructor writes through this pointer
        // without a check.
        destroyed_ = destroyed;
        return succeed;
    }
    // Hands a fresh object to the pool from its own destructor, as a node freeing its children may.
    Counted* spawnOnDestroy = nullptr;

protected:
    ~Counted() override {
        ++*destroyed_;
        if (spawnOnDestroy) {
            spawnOnDestroy->autorelease();
        }
    }

private:
    int* destroyed_ = nullptr;
};

Counted* makeOwned(int* destroyed) {
    // Bypasses makeObject, so the pool knows nothing of this reference and the caller has to
    // release it.
    Counted* object = new Counted();
    object->init(destroyed);
    return object; // one reference, held by the caller
}

class ObjectTest : public ::testing::Test {
protected:
    // Empties the pool while the counter still exists; a later drain would have destructors write
    // to a fixture that is gone.
    void TearDown() override { ReleasePool::instance().drain(); }
    int destroyed = 0;
};

TEST_F(ObjectTest, CreatedObjectsLiveUntilThePoolDrainsUnlessRetained) {
    Counted* dropped = makeObject<Counted>(&destroyed);
    Counted* kept = makeObject<Counted>(&destroyed);
    kept->retain();
    EXPECT_TRUE(ReleasePool::instance().contains(dropped));
    ReleasePool::instance().drain();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(kept->referenceCount(), 1u);
    kept->release();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(ObjectTest, AFailedInitFreesTheObjectAndReturnsNull) {
    EXPECT_EQ(makeObject<Counted>(&destroyed, false), nullptr);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(ReleasePool::instance().size(), 0u);
}

TEST_F(ObjectTest, ObjectsPooledWhileDrainingAreReleasedInTheSameDrain) {
    Counted* parent = makeObject<Counted>(&destroyed);
    // The parent's destructor pools this child in the middle of the drain, so the pool's list
    // grows while it is being worked through.
    parent->spawnOnDestroy = makeOwned(&destroyed);
    ReleasePool::instance().drain();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(ReleasePool::instance().size(), 0u);
}

TEST_F(ObjectTest, RefRetainsWhileItHoldsAndReleasesOnResetMoveOrReassign) {
    Ref<Counted> first = makeOwned(&destroyed);
    first->release(); // the Ref is now the only owner
    Ref<Counted> copy = first;
    EXPECT_EQ(first->referenceCount(), 2u);
    Ref<Counted> moved = std::move(copy);
    EXPECT_FALSE(copy);
    // Moving hands the reference over without changing the count: first and moved hold the two.
    EXPECT_EQ(moved->referenceCount(), 2u);
    first.reset();
    EXPECT_EQ(destroyed, 0);
    moved = makeOwned(&destroyed); // frees the old one, retains the new
    EXPECT_EQ(destroyed, 1);
    moved->release();
    moved = nullptr;
    EXPECT_EQ(destroyed, 2);
}

} // namespace
