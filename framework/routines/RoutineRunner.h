#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Event.h"
#include "framework/routines/Routine.h"

namespace Halvoran {

namespace Detail {

// The routines of one runner, in start order. Shared with the routines' states, which take
// themselves out when they end, so a runner may go away while a routine is on the stack.
class RoutineRunnerCore {
public:
    void Add(std::shared_ptr<RoutineState> routine) { routines_.push_back(std::move(routine)); }
    void Remove(const RoutineState* routine);
    bool Contains(const RoutineState* routine) const;
    std::size_t Count() const { return routines_.size(); }
    std::vector<std::shared_ptr<RoutineState>> Snapshot() const { return routines_; }

    // One frame: every routine that was running when the pass began, in start order.
    void Tick();

private:
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace Detail

// Runs routines: starting one runs its first step at once; afterwards each running routine is
// stepped once per frame, in start order, during the frame loop's per-frame phase after every
// component's Update (the engine's UpdateEvent). A routine started during a frame takes its
// next step in the next frame. Destroying the runner stops its routines. Main thread only.
class RoutineRunner {
public:
    RoutineRunner();
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Starts the routine and returns it after its first step. None is a NullReferenceException;
    // a routine that was started before (here or elsewhere) is an InvalidOperationException.
    Routine Start(Routine routine);
    // Stops the routine when it runs on this runner (also from inside a step, its own
    // included); anything else is left alone.
    void Stop(const Routine& routine);
    void StopAll();

    bool IsRunning(const Routine& routine) const;
    std::size_t RunningCount() const { return core_->Count(); }

private:
    std::shared_ptr<Detail::RoutineRunnerCore> core_;
    // May outlive the frame loop's event: scene objects are released at process exit.
    ScopedSubscription frames_;
};

}  // namespace Halvoran
