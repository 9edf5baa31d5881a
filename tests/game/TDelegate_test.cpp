/*
 * Pins down what TDelegate promises about calling its subscribers and about the handles that
 * Subscribe returns. A callback stays on the event only as long as its TSubscription lives, and
 * TSubscriptions gathers several such handles. Either side may go first: a handle that ends takes
 * its callback off, and an event that is cleared or destroyed leaves its handles unsubscribed.
 * Both may happen while the event is being raised, and several tests change the list from inside a
 * callback.
 */
#include "Game/TDelegate.h"

#include "Engine/Core/Types.h"
#include "Game/Vec2i.h"
#include "Game/tUUID.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

TEST(TDelegateTest, CallsEveryCallbackInOrderOfSubscription) {
    TDelegate<void(int)> event;
    std::vector<std::string> calls;
    // The handles are kept in named variables for the whole test: a discarded one would end its
    // subscription before the event is raised.
    const TSubscription a =
        event.Subscribe([&calls](int value) { calls.push_back("a" + std::to_string(value)); });
    const TSubscription b =
        event.Subscribe([&calls](int value) { calls.push_back("b" + std::to_string(value)); });
    event(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
}

TEST(TDelegateTest, InvokingWithoutCallbacksDoesNothing) {
    TDelegate<void()> event;
    event();
    int calls = 0;
    const TSubscription subscription = event.Subscribe([&calls] { ++calls; });
    // Clearing reaches the handle too: it is still alive afterwards but no longer reports a
    // subscription.
    event.clear();
    event();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(subscription.IsSubscribed());
}

TEST(TDelegateTest, CallbackSubscribedTwiceRunsTwice) {
    TDelegate<void()> event;
    int calls = 0;
    // The same callable is given twice; the event does not look for duplicates, and each handle
    // stands for a call of its own.
    const auto callback = [&calls] { ++calls; };
    const TSubscription first = event.Subscribe(callback);
    const TSubscription second = event.Subscribe(callback);
    event();
    EXPECT_EQ(calls, 2);
}

TEST(TDelegateTest, CallbackSubscribedDuringInvocationRunsFromTheNextOne) {
    TDelegate<void()> event;
    std::vector<std::string> calls;
    // Declared outside the callback, so the new subscription outlives the call that makes it.
    TSubscription late;
    const TSubscription first = event.Subscribe([&] {
        calls.push_back("first");
        // An empty handle is not subscribed, so the first raise adds the callback and the second
        // does not add it again.
        if (!late.IsSubscribed()) {
            late = event.Subscribe([&calls] { calls.push_back("late"); });
        }
    });
    event();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    event();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
}

TEST(TDelegateTest, ClearFromInsideACallbackStopsTheRestOfTheInvocation) {
    TDelegate<void()> event;
    int later = 0;
    // Subscribed first, so the clear comes before the counter's turn. It also removes the callback
    // that is running, and the second raise finds nobody.
    const TSubscription clearing = event.Subscribe([&event] { event.clear(); });
    const TSubscription counting = event.Subscribe([&later] { ++later; });
    event();
    event();
    EXPECT_EQ(later, 0);
    EXPECT_EQ(event.GetSubscriberCount(), 0u);
}

TEST(TDelegateTest, ValueArgumentsAreCopiedForEachCallback) {
    TDelegate<void(int, tUUID, std::string)> event;
    std::vector<std::string> seen;
    // Holds the handles beyond each pass of the loop; a local one would end its subscription
    // before the event is raised.
    TSubscriptions subscriptions;
    for (int i = 0; i < 2; ++i) {
        subscriptions += event.Subscribe([&seen](int, tUUID id, std::string command) {
            seen.push_back(id() + ":" + command);
            // The first callback spoils its own copies; the second must still see "item:USE".
            command = "changed";
            id = tUUID("changed");
        });
    }
    event(0, tUUID("item"), "USE");
    EXPECT_EQ(seen, (std::vector<std::string>{"item:USE", "item:USE"}));
}

TEST(TDelegateTest, DestroyingTheDelegateCallsNothingAndLeavesItsSubscriptionsHarmless) {
    int calls = 0;
    TSubscription outliving;
    {
        // The inner scope destroys the event while its handle lives on.
        TDelegate<void(int, int)> event;
        outliving = event.Subscribe([&calls](int, int) { ++calls; });
        EXPECT_TRUE(outliving.IsSubscribed());
    }
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(outliving.IsSubscribed());
    outliving.Reset(); // the event is gone: nothing to take off
}

// A subscriber that is gone is never called, whether it went before the event was raised or while
// an earlier callback of the same raise was running (a button that closes another widget).
TEST(TDelegateTest, ASubscriberThatIsGoneIsNeverCalled) {
    TDelegate<void()> event;
    std::vector<std::string> calls;
    auto closedEarlier =
        std::make_unique<TSubscription>(event.Subscribe([&calls] { calls.push_back("earlier"); }));
    // Made empty so that the closer can capture it, and filled only after the closer has
    // subscribed: the closer must run first for its reset to come in the middle of the raise.
    auto closedMeanwhile = std::make_unique<TSubscription>();
    const TSubscription closer = event.Subscribe([&] {
        calls.push_back("closer");
        closedMeanwhile.reset();
    });
    *closedMeanwhile = event.Subscribe([&calls] { calls.push_back("meanwhile"); });
    closedEarlier.reset();
    event();
    EXPECT_EQ(calls, std::vector<std::string>{"closer"});
    // Of three subscribers only the closer is left; those that ended are not counted, even the one
    // that went during the raise.
    EXPECT_EQ(event.GetSubscriberCount(), 1u);
}

TEST(TDelegateTest, ACallbackMayEndItsOwnSubscriptionWhileItRuns) {
    TDelegate<void(int)> event;
    std::vector<int> seen;
    TSubscription once;
    // Captured by reference, because the handle is assigned only after Subscribe has returned; by
    // the first raise it is in place.
    once = event.Subscribe([&](int value) {
        seen.push_back(value);
        // Ends the subscription from within its own callback, so the event must cope with losing
        // an entry it is just calling.
        once.Reset();
    });
    event(1);
    event(2);
    EXPECT_EQ(seen, std::vector<int>{1});
}

// A widget opened and closed again and again leaves nothing behind on the event it listened to.
TEST(TDelegateTest, SubscriptionsThatEndDoNotPileUp) {
    TDelegate<void(int)> event;
    int calls = 0;
    for (int opened = 0; opened < 100; ++opened) {
        // Dies at the end of each pass and takes both callbacks with it, so the count is 2 on
        // every pass and does not climb to 200.
        TSubscriptions widget;
        widget += event.Subscribe([&calls](int) { ++calls; });
        widget += event.Subscribe([&calls](int) { ++calls; });
        EXPECT_EQ(event.GetSubscriberCount(), 2u);
    }
    EXPECT_EQ(event.GetSubscriberCount(), 0u);
    event(0);
    EXPECT_EQ(calls, 0);
}

TEST(TDelegateTest, AMovedSubscriptionKeepsTheCallbackAndTheOldOneHasNone) {
    TDelegate<void()> event;
    int calls = 0;
    TSubscription first = event.Subscribe([&calls] { ++calls; });
    TSubscription moved = std::move(first);
    EXPECT_FALSE(first.IsSubscribed()); // NOLINT(bugprone-use-after-move): a moved-from handle is empty
    // Resetting the emptied handle must not touch the callback that has moved on, as the next
    // raise shows.
    first.Reset();
    event();
    EXPECT_EQ(calls, 1);
    moved = TSubscription(); // assigning over a subscription ends it
    event();
    EXPECT_EQ(calls, 1);
}

// Every kind of event the game declares passes its arguments through unchanged.
TEST(TDelegateTest, TheGamesEventSignaturesDeliverTheirArguments) {
    std::string seen;
    // One collection takes handles from events of different signatures. Declared before the
    // events, it is destroyed after them, which relies on handles outliving their event
    // harmlessly.
    TSubscriptions subscriptions;
    TDelegate<void(int, const std::string&, float, float)> parameterChanged;
    subscriptions +=
        parameterChanged.Subscribe([&seen](int actor, const std::string& name, float before, float after) {
            seen += std::to_string(actor) + name + std::to_string(static_cast<int>(after - before));
        });
    parameterChanged(1, "HP", 10.0f, 15.0f);

    TDelegate<void(const std::string&, const Vec2i&)> actorDestroyed;
    subscriptions += actorDestroyed.Subscribe(
        [&seen](const std::string& id, const Vec2i& cell) { seen += id + std::to_string(cell.y); });
    actorDestroyed("slime", Vec2i(3, 5));

    TDelegate<void(std::string)> message;
    subscriptions += message.Subscribe([&seen](std::string text) { seen += text; });
    message("!");

    TDelegate<void(int, tUUID)> itemTouched;
    subscriptions +=
        itemTouched.Subscribe([&seen](int index, tUUID id) { seen += std::to_string(index) + id(); });
    itemTouched(2, tUUID("x"));

    TDelegate<void(float)> slider;
    subscriptions +=
        slider.Subscribe([&seen](float value) { seen += std::to_string(static_cast<int>(value * 10)); });
    slider(0.5f);

    TDelegate<void(const engine::ScreenPoint&)> moved;
    subscriptions += moved.Subscribe(
        [&seen](const engine::ScreenPoint& point) { seen += std::to_string(static_cast<int>(point.x)); });
    moved(engine::ScreenPoint(8.0f, 0.0f));

    // The pieces in order: "1HP5" (15 - 10 = 5), "slime5", "!", "2x", "5" (0.5 × 10) and "8".
    EXPECT_EQ(seen, "1HP5slime5!2x58");
}
