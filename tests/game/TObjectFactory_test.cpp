/*
 * Checks the factory that maps names to creator functions. Each set of template arguments has one
 * shared instance, so registrations last from test to test; each test registers the names it
 * creates by and depends on no other test. Create looks the name up, passes any further arguments
 * to the creator and hands back a raw pointer.
 */
#include "Game/TObjectFactory.h"

#include "Game/ValueMap.h"
#include "Game/tUUID.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Carries a note of which creator made it, so a test can tell a replaced creator from its
// successor.
struct Product {
    explicit Product(std::string made) : madeBy(std::move(made)) {}
    std::string madeBy;
};

// Factories of their own, so the tests share no registrations with the game's components.
struct TestProduct : Product {
    using Product::Product;
};
using PlainFactory = TObjectFactory<TestProduct*>;

struct ItemLikeProduct : Product {
    using Product::Product;
};
using ItemLikeFactory = TObjectFactory<ItemLikeProduct*, const tUUID&, const ValueMap&>;

} // namespace

TEST(TObjectFactoryTest, OneInstancePerInstantiation) {
    EXPECT_EQ(PlainFactory::getInstance(), PlainFactory::getInstance());
    // The two pointer types are unrelated and cannot be compared directly, hence the casts.
    EXPECT_NE(static_cast<void*>(PlainFactory::getInstance()),
              static_cast<void*>(ItemLikeFactory::getInstance()));
}

TEST(TObjectFactoryTest, RegisterReturnsTheNameAndALaterRegistrationReplacesTheCreator) {
    PlainFactory* factory = PlainFactory::getInstance();
    EXPECT_EQ(factory->Register("Walker", [] { return new TestProduct("first"); }), "Walker");
    factory->Register("Walker", [] { return new TestProduct("second"); });

    // The caller owns what Create returns.
    std::unique_ptr<TestProduct> made(factory->Create("Walker"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->madeBy, "second");
    EXPECT_NE(factory->getListItem("Walker"), factory->getListEnd());
}

TEST(TObjectFactoryTest, UnknownNamesCreateNothing) {
    PlainFactory* factory = PlainFactory::getInstance();
    factory->Register("Walker", [] { return new TestProduct("walker"); });
    // The empty name, another case of a registered name and one that was never registered:
    // matching is exact. The look-up after Create also shows that a failed Create adds no entry.
    for (const char* name : {"", "walker", "Runner"}) {
        EXPECT_EQ(factory->Create(name), nullptr) << name;
        EXPECT_EQ(factory->getListItem(name), factory->getListEnd()) << name;
    }
}

TEST(TObjectFactoryTest, CreatorReceivesTheCallersArguments) {
    ItemLikeFactory* factory = ItemLikeFactory::getInstance();
    // The creator gets the arguments that follow the name: "potion" and the value "10" become
    // "potion/10".
    factory->Register("Heal", [](const tUUID& item, const ValueMap& params) {
        return new ItemLikeProduct(item() + "/" + params.at("Value").asString());
    });
    std::unique_ptr<ItemLikeProduct> made(
        factory->Create("Heal", tUUID("potion"), ValueMap{{"Value", "10"}}));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->madeBy, "potion/10");
}
