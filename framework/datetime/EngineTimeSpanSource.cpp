/*
 * Measures elapsed time as the difference between two readings of the engine's start-up clock, the
 * first of them taken through the main-thread queue.
 */
#include "framework/datetime/EngineTimeSpanSource.h"

#include "framework/utility/ThreadUtility.h"
#include "platform/engine/Time.h"

namespace Halvoran::ServerTime {

EngineTimeSpanSource::EngineTimeSpanSource() : receivedTimestamp_(std::make_shared<float>(0.0f)) {
    Utility::ThreadUtility::ExecuteOnMainThread(
        [timestamp = receivedTimestamp_] { *timestamp = ::Engine::Time::RealtimeSinceStartup(); });
}

// Until the recording callback has run, the stored moment is 0 and the result is the whole time
// since start-up.
double EngineTimeSpanSource::SecondsSinceReceived() const {
    return static_cast<double>(::Engine::Time::RealtimeSinceStartup() - *receivedTimestamp_);
}

}  // namespace Halvoran::ServerTime
