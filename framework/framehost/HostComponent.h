#pragma once

#include "base/Event.h"
#include "framework/routines/Routine.h"
#include "framework/routines/RoutineRunner.h"
#include "platform/engine/Behaviour.h"

namespace Halvoran::Engine {

// The frame host's component on its persistent scene object: passes the engine's callbacks on
// as events and runs the host's routines. Its routines end with it.
class HostComponent : public ::Engine::Behaviour {
public:
    Event<>& UpdateEvent() { return updateEvent_; }
    Event<>& LateFrameUpdateEvent() { return lateFrameUpdateEvent_; }
    Event<bool>& ApplicationPauseEvent() { return applicationPauseEvent_; }
    Event<bool>& ApplicationFocusEvent() { return applicationFocusEvent_; }
    Event<>& ApplicationQuitEvent() { return applicationQuitEvent_; }
    Event<>& DisableEvent() { return disableEvent_; }

    // See RoutineRunner: the first step runs before Start returns.
    Routine StartRoutine(Routine routine) { return routines_.Start(std::move(routine)); }
    void StopRoutine(const Routine& routine) { routines_.Stop(routine); }
    void StopAllRoutines() { routines_.StopAll(); }
    std::size_t RunningRoutineCount() const { return routines_.RunningCount(); }

protected:
    // Raises UpdateEvent, then runs the callbacks queued for the main thread since the last
    // frame.
    void Update() override;
    void LateUpdate() override { lateFrameUpdateEvent_.Invoke(); }
    void OnApplicationPause(bool paused) override { applicationPauseEvent_.Invoke(paused); }
    void OnApplicationFocus(bool hasFocus) override { applicationFocusEvent_.Invoke(hasFocus); }
    void OnApplicationQuit() override { applicationQuitEvent_.Invoke(); }
    void OnDisable() override { disableEvent_.Invoke(); }
    void OnDestroy() override { routines_.StopAll(); }

private:
    Event<> updateEvent_;
    Event<> lateFrameUpdateEvent_;
    Event<bool> applicationPauseEvent_;
    Event<bool> applicationFocusEvent_;
    Event<> applicationQuitEvent_;
    Event<> disableEvent_;
    RoutineRunner routines_;
};

}  // namespace Halvoran::Engine
