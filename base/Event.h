#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Halvoran {

// Identifies one subscription. Removal goes by token, never by comparing callables, so two
// subscriptions of equal handlers stay distinct.
struct EventToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(EventToken, EventToken) = default;
};

// Multicast event. Handlers run in the order they were added. An invocation works on a
// snapshot: a handler removed during the call still runs in that pass, one added does not.
// Main-thread only, like the code that uses it.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& other) : state_(other.state_ ? std::make_unique<State>(*other.state_) : nullptr) {}
    Event& operator=(const Event& other) {
        if (this != &other) state_ = other.state_ ? std::make_unique<State>(*other.state_) : nullptr;
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    EventToken Add(Handler handler) {
        if (!handler) return {};
        if (!state_) state_ = std::make_unique<State>();
        EventToken token{++state_->lastId};
        state_->handlers.push_back(std::make_shared<Entry>(Entry{token, std::move(handler)}));
        return token;
    }

    EventToken operator+=(Handler handler) { return Add(std::move(handler)); }

    bool Remove(EventToken token) {
        if (!state_) return false;
        auto& handlers = state_->handlers;
        for (auto it = handlers.begin(); it != handlers.end(); ++it) {
            if ((*it)->token == token) {
                handlers.erase(it);
                return true;
            }
        }
        return false;
    }

    bool operator-=(EventToken token) { return Remove(token); }

    void Clear() {
        if (state_) state_->handlers.clear();
    }

    bool HasHandlers() const { return state_ && !state_->handlers.empty(); }
    std::size_t Count() const { return state_ ? state_->handlers.size() : 0; }

    void Invoke(Args... args) const {
        if (!HasHandlers()) return;
        // The snapshot keeps every entry alive for this pass even when a handler removes it
        // (or destroys the owner of this event).
        auto snapshot = state_->handlers;
        for (auto& entry : snapshot) entry->handler(args...);
    }

    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    struct Entry {
        EventToken token;
        Handler handler;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> handlers;
        std::uint64_t lastId = 0;
    };
    // Allocated on first subscription: most events (every configuration leaf has three) never
    // get a handler, so an empty event costs one pointer.
    std::unique_ptr<State> state_;
};

}  // namespace Halvoran
