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

    EventToken Add(Handler handler) {
        if (!handler) return {};
        EventToken token{++lastId_};
        handlers_.push_back(std::make_shared<Entry>(Entry{token, std::move(handler)}));
        return token;
    }

    EventToken operator+=(Handler handler) { return Add(std::move(handler)); }

    bool Remove(EventToken token) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if ((*it)->token == token) {
                (*it)->removed = true;
                handlers_.erase(it);
                return true;
            }
        }
        return false;
    }

    bool operator-=(EventToken token) { return Remove(token); }

    void Clear() {
        for (auto& h : handlers_) h->removed = true;
        handlers_.clear();
    }

    bool HasHandlers() const { return !handlers_.empty(); }
    std::size_t Count() const { return handlers_.size(); }

    void Invoke(Args... args) const {
        if (handlers_.empty()) return;
        auto snapshot = handlers_;
        for (auto& entry : snapshot) entry->handler(args...);
    }

    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    struct Entry {
        EventToken token;
        Handler handler;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> handlers_;
    std::uint64_t lastId_ = 0;
};

}  // namespace Halvoran
