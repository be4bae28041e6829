#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Template.h"

namespace Game {

// A template as a loader hands it out: its one top-level object carries a T (any template
// when T is Engine::GameObject). Empty when nothing fitting was found.
template <typename T>
struct LoadedTemplate {
    std::shared_ptr<const ::Engine::ObjectTemplate> source;

    explicit operator bool() const { return static_cast<bool>(source); }
    // The name its instances take.
    const std::string& ObjectName() const { return source->Objects().front().name; }
};

// One asynchronous load of a loader, awaitable by a routine (`co_await *load`) or polled.
template <typename T>
class TemplateLoad {
public:
    bool IsDone() const { return done_; }
    bool KeepWaiting() const { return !done_; }
    // Ended by its cancellation source: no result, and no on-load call.
    bool IsCancelled() const { return cancelled_; }
    // Empty until done, and when nothing fitting was found.
    const LoadedTemplate<T>& Result() const { return result_; }

    // Runs next once the load is done (at once when it is), after any on-load callback.
    void Then(std::function<void()> next) {
        if (done_)
            next();
        else
            then_.push_back(std::move(next));
    }

    void Finish(LoadedTemplate<T> result, bool cancelled) {
        result_ = std::move(result);
        cancelled_ = cancelled;
        done_ = true;
        for (auto& next : std::exchange(then_, {})) next();
    }

private:
    LoadedTemplate<T> result_;
    std::vector<std::function<void()>> then_;
    bool done_ = false;
    bool cancelled_ = false;
};

}  // namespace Game
