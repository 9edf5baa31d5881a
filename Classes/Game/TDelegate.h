#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace delegate_detail {

// What a subscription needs of the delegate it came from: to be taken off it.
class Registry {
public:
    virtual ~Registry() = default;
    virtual void Unsubscribe(uint64_t id) = 0;
    virtual bool IsSubscribed(uint64_t id) const = 0;
};

} // namespace delegate_detail

// One callback's place on an event. Destroying the subscription (or resetting it) takes the callback
// off the event at once, even in the middle of the event being raised; a subscription that outlives
// its event does nothing when it goes. Subscribers keep theirs as members, so a callback can never
// be called after its subscriber is gone: that is the only way the game subscribes to an event.
class TSubscription {
public:
    TSubscription() = default;
    TSubscription(std::weak_ptr<delegate_detail::Registry> registry, uint64_t id)
        : m_registry(std::move(registry)), m_id(id) {}
    TSubscription(const TSubscription&) = delete;
    TSubscription& operator=(const TSubscription&) = delete;
    TSubscription(TSubscription&& other) noexcept
        : m_registry(std::move(other.m_registry)), m_id(std::exchange(other.m_id, 0)) {}
    TSubscription& operator=(TSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            m_registry = std::move(other.m_registry);
            m_id = std::exchange(other.m_id, 0);
        }
        return *this;
    }
    ~TSubscription() { Reset(); }

    void Reset() {
        if (const auto registry = m_registry.lock()) {
            registry->Unsubscribe(m_id);
        }
        m_registry.reset();
        m_id = 0;
    }
    // The callback is still on an event that still exists.
    bool IsSubscribed() const {
        const auto registry = m_registry.lock();
        return registry && registry->IsSubscribed(m_id);
    }

private:
    std::weak_ptr<delegate_detail::Registry> m_registry;
    uint64_t m_id = 0;
};

// The subscriptions of one subscriber, ended together: when it is destroyed or cleared (a widget
// clears its own when it closes, so that it hears nothing between closing and being freed).
class TSubscriptions {
public:
    TSubscriptions& operator+=(TSubscription subscription) {
        m_subscriptions.push_back(std::move(subscription));
        return *this;
    }
    void Clear() { m_subscriptions.clear(); }
    size_t size() const { return m_subscriptions.size(); }

private:
    std::vector<TSubscription> m_subscriptions;
};

template <typename Signature> class TDelegate;

// An event: an ordered list of callbacks, called in the order they were subscribed. Each callback
// stays on the list for as long as the subscription Subscribe returned is kept; destroying the
// delegate calls none of them.
template <typename... Args> class TDelegate<void(Args...)> {
public:
    using Callback = std::function<void(Args...)>;

    TDelegate() = default;
    // An event belongs to the object that raises it; a copy would share its subscribers.
    TDelegate(const TDelegate&) = delete;
    TDelegate& operator=(const TDelegate&) = delete;

    // The callback runs on every raise until the returned subscription goes.
    [[nodiscard]] TSubscription Subscribe(Callback callback) {
        const uint64_t id = m_state->nextId++;
        m_state->entries.push_back(std::make_shared<Entry>(Entry{id, std::move(callback), true}));
        return TSubscription(m_state, id);
    }

    // Calls the callbacks subscribed when the call began, except those unsubscribed meanwhile: a
    // callback subscribed from inside one of them runs from the next call, one whose subscriber an
    // earlier callback closed does not run, and no callback is destroyed while it runs.
    void operator()(Args... args) const {
        const std::vector<std::shared_ptr<Entry>> running = m_state->entries;
        for (const std::shared_ptr<Entry>& entry : running) {
            if (entry->active && entry->callback) {
                entry->callback(args...);
            }
        }
    }

    // Takes every callback off; their subscriptions then end with nothing to do.
    void clear() {
        for (const std::shared_ptr<Entry>& entry : m_state->entries) {
            entry->active = false;
        }
        m_state->entries.clear();
    }

    size_t GetSubscriberCount() const { return m_state->entries.size(); }

private:
    struct Entry {
        uint64_t id;
        Callback callback;
        bool active;
    };
    struct State : delegate_detail::Registry {
        std::vector<std::shared_ptr<Entry>> entries;
        uint64_t nextId = 1;

        void Unsubscribe(uint64_t id) override {
            const auto found = find(id);
            if (found != entries.end()) {
                (*found)->active = false;
                entries.erase(found);
            }
        }
        bool IsSubscribed(uint64_t id) const override { return find(id) != entries.end(); }
        auto find(uint64_t id) const {
            return std::find_if(entries.begin(), entries.end(),
                                [id](const std::shared_ptr<Entry>& entry) { return entry->id == id; });
        }
    };

    std::shared_ptr<State> m_state = std::make_shared<State>();
};
