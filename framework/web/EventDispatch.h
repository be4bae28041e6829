#pragma once

#include <functional>
#include <utility>

#include "framework/utility/ThreadUtility.h"

namespace Halvoran::Web {

// Raises an event of a request or download: on the main thread through the dispatcher when the
// request asks for it, else at once on the calling thread.
inline void RaiseEvent(bool onMainThread, std::function<void()> call) {
    if (onMainThread)
        Utility::ThreadUtility::ExecuteOnMainThread(std::move(call));
    else if (call)
        call();
}

}  // namespace Halvoran::Web
