#pragma once

#include <memory>

#include "framework/datetime/ISpanSource.h"

namespace Halvoran::ServerTime {

// Counts the engine's unscaled real time since start-up. The moment is recorded on the main
// thread, at once when made there, else at the next pump of the main-thread queue.
class EngineTimeSpanSource : public ISpanSource {
public:
    EngineTimeSpanSource();
    double SecondsSinceReceived() const override;
    float ReceivedTimestamp() const { return *receivedTimestamp_; }

private:
    // Shared with the recording callback, which may run after the source is gone.
    std::shared_ptr<float> receivedTimestamp_;
};

}  // namespace Halvoran::ServerTime
