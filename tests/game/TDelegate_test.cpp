#include "Game/TDelegate.h"

#include "Engine/Core/Types.h"
#include "Game/Vec2i.h"
#include "Game/tUUID.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(TDelegateTest, CallsEveryCallbackInOrderOfAddition) {
    TDelegate<void(int)> event;
    std::vector<std::string> calls;
    event += [&calls](int value) { calls.push_back("a" + std::to_string(value)); };
    event += [&calls](int value) { calls.push_back("b" + std::to_string(value)); };
    event(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
}

TEST(TDelegateTest, InvokingWithoutCallbacksDoesNothing) {
    TDelegate<void()> event;
    event();
    int calls = 0;
    event += [&calls] { ++calls; };
    event.clear();
    event();
    EXPECT_EQ(calls, 0);
}

TEST(TDelegateTest, CallbackAddedTwiceRunsTwice) {
    TDelegate<void()> event;
    int calls = 0;
    const auto callback = [&calls] { ++calls; };
    event += callback;
    event += callback;
    event();
    EXPECT_EQ(calls, 2);
}

TEST(TDelegateTest, CallbackAddedDuringInvocationRunsFromTheNextOne) {
    TDelegate<void()> event;
    std::vector<std::string> calls;
    event += [&] {
        calls.push_back("first");
        event += [&calls] { calls.push_back("late"); };
    };
    event();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    event();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
}

TEST(TDelegateTest, ClearFromInsideACallbackFinishesTheCurrentInvocation) {
    TDelegate<void()> event;
    int later = 0;
    event += [&event] { event.clear(); };
    event += [&later] { ++later; };
    event();
    EXPECT_EQ(later, 1);
    event();
    EXPECT_EQ(later, 1);
}

TEST(TDelegateTest, ValueArgumentsAreCopiedForEachCallback) {
    TDelegate<void(int, tUUID, std::string)> event;
    std::vector<std::string> seen;
    for (int i = 0; i < 2; ++i) {
        event += [&seen](int, tUUID id, std::string command) {
            seen.push_back(id() + ":" + command);
            command = "changed";
            id = tUUID("changed");
        };
    }
    event(0, tUUID("item"), "USE");
    EXPECT_EQ(seen, (std::vector<std::string>{"item:USE", "item:USE"}));
}

TEST(TDelegateTest, DestroyingTheDelegateCallsNothing) {
    int calls = 0;
    {
        TDelegate<void(int, int)> event;
        event += [&calls](int, int) { ++calls; };
    }
    EXPECT_EQ(calls, 0);
}

// Every kind of event the game declares passes its arguments through unchanged.
TEST(TDelegateTest, TheGamesEventSignaturesDeliverTheirArguments) {
    std::string seen;
    TDelegate<void(int, const std::string&, float, float)> parameterChanged;
    parameterChanged += [&seen](int actor, const std::string& name, float before, float after) {
        seen += std::to_string(actor) + name + std::to_string(static_cast<int>(after - before));
    };
    parameterChanged(1, "HP", 10.0f, 15.0f);

    TDelegate<void(const std::string&, const Vec2i&)> actorDestroyed;
    actorDestroyed +=
        [&seen](const std::string& id, const Vec2i& cell) { seen += id + std::to_string(cell.y); };
    actorDestroyed("slime", Vec2i(3, 5));

    TDelegate<void(std::string)> message;
    message += [&seen](std::string text) { seen += text; };
    message("!");

    TDelegate<void(int, tUUID)> itemTouched;
    itemTouched += [&seen](int index, tUUID id) { seen += std::to_string(index) + id(); };
    itemTouched(2, tUUID("x"));

    TDelegate<void(float)> slider;
    slider += [&seen](float value) { seen += std::to_string(static_cast<int>(value * 10)); };
    slider(0.5f);

    TDelegate<void(const engine::ScreenPoint&)> moved;
    moved += [&seen](const engine::ScreenPoint& point) { seen += std::to_string(static_cast<int>(point.x)); };
    moved(engine::ScreenPoint(8.0f, 0.0f));

    EXPECT_EQ(seen, "1HP5slime5!2x58");
}
