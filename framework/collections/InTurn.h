#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Halvoran {

// The continuation a step of InTurn receives. It answers true when it took the answer, false
// when the step had already answered (a second answer changes nothing).
using InTurnNext = std::function<bool(bool goOn)>;

namespace Detail {

template <typename T>
struct InTurnWalk {
    std::vector<T> items;
    std::function<void(const T&, InTurnNext)> step;
    std::function<void()> finished;
    std::size_t index = 0;
    // Set while a step is being called; an answer that arrives within that call lets the loop
    // below go on instead of nesting a new walk, so synchronous steps never deepen the stack.
    bool inCall = false;
    bool wentOnInCall = false;
};

template <typename T>
void InTurnRun(const std::shared_ptr<InTurnWalk<T>>& walk) {
    while (walk->index < walk->items.size()) {
        auto answered = std::make_shared<bool>(false);
        walk->inCall = true;
        walk->wentOnInCall = false;
        walk->step(walk->items[walk->index], [walk, answered](bool goOn) {
            // A second answer of the same step would skip an item or run the rest twice.
            if (*answered) return false;
            *answered = true;
            if (!goOn) return true;
            ++walk->index;
            if (walk->inCall)
                walk->wentOnInCall = true;
            else
                InTurnRun(walk);
            return true;
        });
        walk->inCall = false;
        if (!walk->wentOnInCall) return;
    }
    if (walk->finished) walk->finished();
}

}  // namespace Detail

// Asks one item after another: step receives the item and a continuation, and the next item
// is asked only when the continuation is called with true; false ends the walk (the step has
// given its answer). finished runs after the last item went on. Each step's first answer counts;
// later ones are ignored. The walk holds its own copy of the items, so it may outlive whoever
// started it.
template <typename T>
void InTurn(std::vector<T> items, std::function<void(const T&, InTurnNext)> step, std::function<void()> finished) {
    auto walk = std::make_shared<Detail::InTurnWalk<T>>();
    walk->items = std::move(items);
    walk->step = std::move(step);
    walk->finished = std::move(finished);
    Detail::InTurnRun(walk);
}

// Runs step on one item after another until one fails: callback(false) at the first failure,
// callback(true) after the last success. As with InTurn, a step's second answer is ignored.
template <typename T>
void InTurnUntilFailure(std::vector<T> items, std::function<void(const T&, std::function<void(bool success)>)> step,
                        std::function<void(bool success)> callback) {
    InTurn<T>(
        std::move(items),
        [step = std::move(step), callback](const T& item, InTurnNext next) {
            step(item, [next, callback](bool success) {
                if (next(success) && !success && callback) callback(false);
            });
        },
        [callback] {
            if (callback) callback(true);
        });
}

}  // namespace Halvoran
