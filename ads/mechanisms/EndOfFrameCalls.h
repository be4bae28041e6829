#pragma once

#include <functional>
#include <vector>

#include "base/Event.h"

namespace Tarvosk::Quillora {

// Calls put off to the end of the frame in which they were asked for (after every late update),
// or to the end of the next frame when asked for between frames. The mechanisms settle the
// outcomes of cross-promotion ads and their own failures here, so that a caller always hears of
// them after its own call has returned. Calls still pending when the owner goes are dropped.
// Main thread only.
class EndOfFrameCalls {
public:
    EndOfFrameCalls();
    EndOfFrameCalls(const EndOfFrameCalls&) = delete;
    EndOfFrameCalls& operator=(const EndOfFrameCalls&) = delete;

    // Queued in call order; one queued while the queue runs waits for the next frame's end.
    void Defer(std::function<void()> call);
    std::size_t PendingCount() const { return pending_.size(); }

private:
    void Run();

    std::vector<std::function<void()>> pending_;
    Halvoran::ScopedSubscription hook_;
};

}  // namespace Tarvosk::Quillora
