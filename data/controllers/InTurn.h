#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Halvoran::Data {

namespace Detail {

template <typename T>
struct InTurnWalk {
    std::vector<T> items;
    std::function<void(const T&, std::function<void(bool goOn)>)> step;
    std::function<void()> finished;
};

template <typename T>
void InTurnFrom(const std::shared_ptr<InTurnWalk<T>>& walk, std::size_t index) {
    if (index >= walk->items.size()) {
        if (walk->finished) walk->finished();
        return;
    }
    // A second answer of the same step would run the rest of the walk twice.
    auto answered = std::make_shared<bool>(false);
    walk->step(walk->items[index], [walk, index, answered](bool goOn) {
        if (*answered) return;
        *answered = true;
        if (goOn) InTurnFrom(walk, index + 1);
    });
}

}  // namespace Detail

// Asks one item after another: step receives the item and a continuation, and the next item
// is asked only when the continuation is called with true; false ends the walk (the step has
// given its answer). finished runs after the last item went on. The walk holds its own copy of
// the items, so it may outlive whoever started it.
template <typename T>
void InTurn(std::vector<T> items, std::function<void(const T&, std::function<void(bool goOn)>)> step,
            std::function<void()> finished) {
    auto walk = std::make_shared<Detail::InTurnWalk<T>>(
        Detail::InTurnWalk<T>{std::move(items), std::move(step), std::move(finished)});
    Detail::InTurnFrom(walk, 0);
}

}  // namespace Halvoran::Data
