#include "framework/routines/WaitObjects.h"

#include "platform/engine/Time.h"

namespace Halvoran {

bool WaitForSeconds::KeepWaiting() {
    // Scaled time is summed frame by frame (each frame once, however often it is polled), so a
    // change of the time scale counts from the frame it applies to and long runs keep their
    // precision.
    const std::int64_t frame = ::Engine::Time::FrameCount();
    if (!started_) {
        started_ = true;
        lastFrame_ = frame;
    } else if (frame != lastFrame_) {
        lastFrame_ = frame;
        elapsed_ += ::Engine::Time::DeltaTime();
    }
    return elapsed_ < seconds_;
}

bool WaitForSecondsRealtime::KeepWaiting() {
    const double now = ::Engine::Time::RealtimeSinceStartupAsDouble();
    if (!started_) {
        started_ = true;
        start_ = now;
    }
    return now - start_ < seconds_;
}

}  // namespace Halvoran
