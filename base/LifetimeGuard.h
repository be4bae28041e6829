#pragma once

#include <memory>
#include <utility>

namespace Halvoran {

// A look at an owner's lifetime, for callbacks that check it themselves. An empty token was
// never alive.
class LifetimeToken {
public:
    LifetimeToken() = default;
    bool IsAlive() const { return !alive_.expired(); }
    explicit operator bool() const { return IsAlive(); }

private:
    friend class LifetimeGuard;
    explicit LifetimeToken(std::weak_ptr<void> alive) : alive_(std::move(alive)) {}
    std::weak_ptr<void> alive_;
};

// Held by an object that hands out callbacks which may be called after it is gone (answers of
// requests in flight, handlers on other objects' events, frame routines): they end quietly
// then. A copy of the owner gets a guard of its own; assigning an owner keeps the guard it has,
// as callbacks were handed out by that object, not by its value. Main-thread only, like the
// callbacks it watches.
class LifetimeGuard {
public:
    LifetimeGuard() = default;
    LifetimeGuard(const LifetimeGuard&) : LifetimeGuard() {}
    LifetimeGuard& operator=(const LifetimeGuard&) { return *this; }
    ~LifetimeGuard() = default;

    // The callback, to run only while the owner lives; its result, if any, is dropped.
    template <typename F>
    auto Guard(F callback) const {
        return [alive = Token(), callback = std::move(callback)](auto&&... args) mutable {
            if (alive.IsAlive()) callback(std::forward<decltype(args)>(args)...);
        };
    }

    LifetimeToken Token() const { return LifetimeToken(alive_); }

    // A weak pointer to the owner that expires with this guard, for an owner that is not held by
    // a std::shared_ptr of its own.
    template <typename T>
    std::weak_ptr<T> Handle(T* owner) const {
        return std::shared_ptr<T>(alive_, owner);
    }

    // Ends every callback, token and handle handed out so far, as the owner's end would, for an
    // owner whose destructor must stop them before it tears down; later ones work again.
    void Revoke() { alive_ = std::make_shared<char>(); }

private:
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace Halvoran
