#pragma once

#include <functional>
#include <memory>
#include <vector>

template <typename Signature> class TDelegate;

// An event: an ordered list of callbacks, called in the order they were added. The delegate owns its
// callbacks; destroying it calls none of them. A single callback cannot be removed.
template <typename... Args> class TDelegate<void(Args...)> {
public:
    using Callback = std::function<void(Args...)>;

    TDelegate& operator+=(Callback callback) {
        m_callbacks.push_back(std::make_shared<const Callback>(std::move(callback)));
        return *this;
    }

    // Calls the callbacks present when the call began: a callback added (or a clear) from inside
    // one of them takes effect from the next call, and no callback is destroyed while it runs.
    void operator()(Args... args) const {
        const auto running = m_callbacks;
        for (const auto& callback : running) {
            if (*callback) {
                (*callback)(args...);
            }
        }
    }

    void clear() { m_callbacks.clear(); }

private:
    std::vector<std::shared_ptr<const Callback>> m_callbacks;
};
