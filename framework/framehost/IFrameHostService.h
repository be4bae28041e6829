#pragma once

#include <cstdint>
#include <functional>

#include "base/Event.h"
#include "framework/routines/Routine.h"
#include "framework/services/CoreService.h"

namespace Halvoran::Engine {

// Identifies one pending delayed call, so that exactly that call can be cancelled: two calls
// with equal callbacks stay distinct. Empty when no call was made.
struct InvokeAfterKey {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(InvokeAfterKey, InvokeAfterKey) = default;
};

// The frame host: lends plain objects the engine's per-frame and application callbacks, runs
// frame-stepped routines and delayed calls, and brings work from other threads back to the
// main thread once per frame. Reached as Core::FrameHost(). Main thread only.
class IFrameHostService : public virtual ICoreService {
public:
    using Callback = std::function<void()>;
    using RoutineCompletion = std::function<void(Routine routine)>;

    // Every frame, before the callbacks queued for the main thread run.
    virtual Event<>& Update() = 0;
    // After every component's per-frame update of the frame.
    virtual Event<>& LateFrameUpdate() = 0;
    virtual Event<bool>& ApplicationPause() = 0;
    virtual Event<bool>& ApplicationFocus() = 0;
    virtual Event<>& ApplicationQuit() = 0;
    // The host's component was disabled (the host is going away).
    virtual Event<>& Disable() = 0;

    // Calls the callback on the first frame after the given seconds of unscaled real time have
    // passed. Returns the key that cancels it; an empty key when nothing was scheduled (no
    // callback, or no host object).
    virtual InvokeAfterKey InvokeAfterRealtime(Callback callback, float time) = 0;
    // The same in scaled game time: no progress while the time scale is 0.
    virtual InvokeAfterKey InvokeAfter(Callback callback, float time) = 0;
    // Cancels the pending call of that key; true when one was pending. A call that is not
    // pending (fired, cancelled, never made) is a warning.
    virtual bool CancelInvokeAfter(InvokeAfterKey key) = 0;

    // Starts the routine on the host and returns it after its first step; none when there is
    // no host object or the routine is none. A routine runs once: starting one that was started
    // before is an InvalidOperationException.
    virtual Routine StartRoutine(Routine routine) = 0;
    // The same, calling onCompleted with the routine once it has ended by itself (run to its
    // end, or failed); a stopped routine's completion is never called. Returns the routine
    // that runs it and waits for it (a routine that already runs is only waited for).
    virtual Routine StartRoutine(Routine routine, RoutineCompletion onCompleted) = 0;
    // Stops the routine (and the one waiting for it to call its completion).
    virtual void StopRoutine(const Routine& routine) = 0;
};

}  // namespace Halvoran::Engine
