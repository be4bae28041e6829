#pragma once

#include <utility>

namespace Halvoran::Data::Callbacks {

// Answers a completion callback; an empty one is allowed and asks for no answer.
template <typename Callback, typename... Args>
void Report(const Callback& callback, Args&&... args) {
    if (callback) callback(std::forward<Args>(args)...);
}

}  // namespace Halvoran::Data::Callbacks
