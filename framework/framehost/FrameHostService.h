#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "base/Event.h"
#include "framework/framehost/HostComponent.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/routines/Routine.h"
#include "framework/services/CoreService.h"
#include "platform/engine/Ref.h"

namespace Halvoran::Engine {

// The frame host on the engine: one persistent scene object (it survives scene changes, so its
// routines keep running across state switches) carrying a HostComponent.
//
// The events belong to the service and the component's events are passed on to them, so a
// handler can be removed at any time, also after the engine has destroyed the host object;
// they are raised from Initialize on.
class FrameHostService : public CoreService, public virtual IFrameHostService {
public:
    // Runs the callbacks queued for the main thread so far, so that work handed over before
    // the host existed is not held back until the first frame.
    FrameHostService();
    ~FrameHostService() override;
    FrameHostService(const FrameHostService&) = delete;
    FrameHostService& operator=(const FrameHostService&) = delete;

    Event<>& Update() override { return update_; }
    Event<>& LateFrameUpdate() override { return lateFrameUpdate_; }
    Event<bool>& ApplicationPause() override { return applicationPause_; }
    Event<bool>& ApplicationFocus() override { return applicationFocus_; }
    Event<>& ApplicationQuit() override { return applicationQuit_; }
    Event<>& Disable() override { return disable_; }

    InvokeAfterKey InvokeAfterRealtime(Callback callback, float time) override;
    InvokeAfterKey InvokeAfter(Callback callback, float time) override;
    bool CancelInvokeAfter(InvokeAfterKey key) override;

    Routine StartRoutine(Routine routine) override;
    Routine StartRoutine(Routine routine, RoutineCompletion onCompleted) override;
    void StopRoutine(const Routine& routine) override;

    // The component on the host object; none before Initialize, after Deinitialize and once
    // the engine has destroyed the object.
    const ::Engine::Ref<HostComponent>& Host() const { return hostComponent_; }
    std::size_t PendingInvokeAfterCount() const { return invokeAfterCallbackMap_.size(); }

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    InvokeAfterKey ScheduleInvokeAfter(Callback callback, float time, bool realtime);
    Routine HostRoutine(Routine routine, RoutineCompletion onCompleted);
    static Routine DelayedCallWait(float time, bool realtime);
    void ConnectEvents();
    // Stops the host's routines and destroys its object, when it still exists.
    void TearDownHost();

    ::Engine::Ref<HostComponent> hostComponent_;
    std::unordered_map<Routine, Routine> callbackRoutinesMap_;
    // Keyed by InvokeAfterKey::id, not by the callback: equal callbacks are distinct calls.
    std::map<std::uint64_t, Routine> invokeAfterCallbackMap_;
    std::uint64_t lastInvokeAfterId_ = 0;

    Event<> update_;
    Event<> lateFrameUpdate_;
    Event<bool> applicationPause_;
    Event<bool> applicationFocus_;
    Event<> applicationQuit_;
    Event<> disable_;
    // The host component's events, passed on through this service's.
    std::array<ScopedSubscription, 6> forwarding_;
};

}  // namespace Halvoran::Engine
