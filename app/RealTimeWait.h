#pragma once

#include <chrono>
#include <functional>

namespace App {

// Runs frames until done() holds or bound of wall time has passed, pausing after each frame that
// leaves it undone: what is awaited (a plug-in stand-in, a title server) answers on threads of its
// own, in real time. False when the bound passed, or the frame loop stopped, first.
bool RunFramesUntil(const std::function<bool()>& done, std::chrono::steady_clock::duration bound,
                    std::chrono::steady_clock::duration pause);

}  // namespace App
