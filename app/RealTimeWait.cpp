/*
 * Drives the frame loop against a wall-clock deadline, sleeping between frames while the awaited
 * condition is unmet.
 */
#include "app/RealTimeWait.h"

#include <thread>

#include "platform/engine/PlayerLoop.h"

namespace App {

bool RunFramesUntil(const std::function<bool()>& done, std::chrono::steady_clock::duration bound,
                    std::chrono::steady_clock::duration pause) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        // The condition is asked once more, because another thread may have met it since the last
        // test.
        if (std::chrono::steady_clock::now() >= deadline || !Engine::PlayerLoop::RunFrame()) return done();
        if (!done()) std::this_thread::sleep_for(pause);
    }
    return true;
}

}  // namespace App
