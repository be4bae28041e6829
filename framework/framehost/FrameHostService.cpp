#include "framework/framehost/FrameHostService.h"

#include <utility>

#include "base/ExceptionTypes.h"
#include "framework/logging/Log.h"
#include "framework/logging/ExceptionText.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"

namespace Halvoran::Engine {

namespace {

constexpr const char* HostObjectName = "FrameHost";

}  // namespace

FrameHostService::FrameHostService() {
    // A callback that fails here must not keep the service from existing; the pump has run the
    // others all the same.
    try {
        Utility::ThreadUtility::InvokeAwaitingCallbacks();
    } catch (...) {
        Log::Error(Utility::ExceptionText(std::current_exception()));
    }
}

FrameHostService::~FrameHostService() {
    // Routines on the host refer to this service: they must not outlive it.
    TearDownHost();
}

void FrameHostService::OnInitialize() {
    auto host = ::Engine::GameObject::Create(HostObjectName);
    hostComponent_ = host->AddComponent<HostComponent>();
    ::Engine::Object::DontDestroyOnLoad(host);
    ConnectEvents();
}

void FrameHostService::OnDeinitialize() {
    TearDownHost();
    // Pending delayed calls stay recorded (their routines are stopped with the host); a late
    // cancel then finds them and removes them quietly.
}

void FrameHostService::TearDownHost() {
    forwarding_ = {};
    if (hostComponent_) {
        hostComponent_->StopAllRoutines();
        ::Engine::Object::Destroy(&hostComponent_->GetGameObject());
    }
    callbackRoutinesMap_.clear();
    // The object itself goes at the end of the frame; from now on the host counts as gone.
    hostComponent_ = nullptr;
}

void FrameHostService::ConnectEvents() {
    HostComponent& host = *hostComponent_;
    forwarding_ = {
        host.UpdateEvent().Subscribe([this] { update_.Invoke(); }),
        host.LateFrameUpdateEvent().Subscribe([this] { lateFrameUpdate_.Invoke(); }),
        host.ApplicationPauseEvent().Subscribe([this](bool paused) { applicationPause_.Invoke(paused); }),
        host.ApplicationFocusEvent().Subscribe([this](bool hasFocus) { applicationFocus_.Invoke(hasFocus); }),
        host.ApplicationQuitEvent().Subscribe([this] { applicationQuit_.Invoke(); }),
        host.DisableEvent().Subscribe([this] { disable_.Invoke(); }),
    };
}

Routine FrameHostService::StartRoutine(Routine routine) {
    if (!hostComponent_) return {};
    try {
        return hostComponent_->StartRoutine(std::move(routine));
    } catch (const NullReferenceException&) {
        return {};
    }
}

Routine FrameHostService::StartRoutine(Routine routine, RoutineCompletion onCompleted) {
    if (!hostComponent_ || !routine) return {};
    Routine wrapper = HostRoutine(routine, std::move(onCompleted));
    callbackRoutinesMap_.insert_or_assign(routine, wrapper);
    Routine started = StartRoutine(wrapper);
    if (!started) callbackRoutinesMap_.erase(routine);
    return started;
}

Routine FrameHostService::HostRoutine(Routine routine, RoutineCompletion onCompleted) {
    // A routine that already runs (on the host or elsewhere) cannot start again: it is only
    // waited for. The choice is made before co_await: g++ 12 evaluates both arms of a
    // conditional written as co_await's operand.
    Routine awaited = routine.IsStarted() ? routine : StartRoutine(routine);
    co_await awaited;
    try {
        if (onCompleted) onCompleted(routine);
    } catch (...) {
        // The failure ends this routine (and is logged there); the entry must not linger.
        callbackRoutinesMap_.erase(routine);
        throw;
    }
    callbackRoutinesMap_.erase(routine);
}

void FrameHostService::StopRoutine(const Routine& routine) {
    if (!hostComponent_ || !routine) return;
    if (auto it = callbackRoutinesMap_.find(routine); it != callbackRoutinesMap_.end()) {
        Routine wrapper = it->second;
        hostComponent_->StopRoutine(wrapper);
    }
    hostComponent_->StopRoutine(routine);
    callbackRoutinesMap_.erase(routine);
}

InvokeAfterKey FrameHostService::InvokeAfter(Callback callback, float time) {
    return ScheduleInvokeAfter(std::move(callback), time, false);
}

InvokeAfterKey FrameHostService::InvokeAfterRealtime(Callback callback, float time) {
    return ScheduleInvokeAfter(std::move(callback), time, true);
}

InvokeAfterKey FrameHostService::ScheduleInvokeAfter(Callback callback, float time, bool realtime) {
    if (!callback || !hostComponent_) return {};
    const InvokeAfterKey key{++lastInvokeAfterId_};
    Routine wait = DelayedCallWait(time, realtime);
    invokeAfterCallbackMap_.insert_or_assign(key.id, wait);
    Routine started = StartRoutine(wait, [this, key, callback = std::move(callback)](Routine) {
        invokeAfterCallbackMap_.erase(key.id);
        callback();
    });
    if (!started) {
        invokeAfterCallbackMap_.erase(key.id);
        return {};
    }
    return key;
}

bool FrameHostService::CancelInvokeAfter(InvokeAfterKey key) {
    auto it = invokeAfterCallbackMap_.find(key.id);
    if (!key || it == invokeAfterCallbackMap_.end()) {
        Log::Warning("Could not find delegate. Impossible to cancel invokation.");
        return false;
    }
    Routine wait = it->second;
    invokeAfterCallbackMap_.erase(it);
    StopRoutine(wait);
    return true;
}

Routine FrameHostService::DelayedCallWait(float time, bool realtime) {
    // Single precision on purpose: callers tune their delays against the frame on which a float
    // sum of frame times reaches the delay (1 s at 1/60 s per frame ends one frame later than a
    // double sum would).
    auto frameTime = [realtime] {
        return realtime ? ::Engine::Time::UnscaledDeltaTime() : ::Engine::Time::DeltaTime();
    };
    // A delay that is not a positive number would never accumulate to its end: such a call
    // runs on the next frame, as a zero delay does.
    if (!(time > 0.0f)) {
        co_await NextFrame{};
        co_return;
    }
    float fraction = frameTime() / time;
    co_await NextFrame{};
    while (fraction < 1.0f) {
        fraction += frameTime() / time;
        co_await NextFrame{};
    }
}

}  // namespace Halvoran::Engine
