#include "framework/routines/Routine.h"

#include <algorithm>

#include "base/Event.h"
#include "base/ExceptionTypes.h"
#include "framework/logging/Log.h"
#include "framework/routines/RoutineRunner.h"
#include "framework/logging/ExceptionText.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"

namespace Halvoran {

namespace Detail {

RoutineState::~RoutineState() { DestroyFrame(); }

void RoutineState::DestroyFrame() {
    if (!handle_) return;
    // Destroying the frame runs the destructors of the routine's locals, which may drop the last
    // handle of another routine; take the handle first so nothing reaches this frame again.
    Handle frame = std::exchange(handle_, nullptr);
    frame.destroy();
}

void RoutineState::Start(const std::shared_ptr<RoutineRunnerCore>& runner) {
    if (started_ || IsDone())
        throw InvalidOperationException("The routine has already been started; a routine runs only once.");
    started_ = true;
    runner_ = runner;
    runner->Add(shared_from_this());
    Step();
}

void RoutineState::Stop() {
    if (IsDone()) return;
    stopRequested_ = true;
    // The frame of a routine that is running right now (it stopped itself, or a routine it
    // started stops it) cannot be destroyed under its feet: its step ends it on suspending.
    if (resuming_) return;
    Finish(RoutineOutcome::Stopped);
}

void RoutineState::Poll(std::int64_t frame) {
    if (IsDone() || resuming_ || lastStepFrame_ == frame) return;
    switch (wait_) {
        case RoutineWait::NextFrame:
            break;
        case RoutineWait::Routine:
            // Normally the awaited routine resumes this one as it ends; one that was stopped
            // leaves it to the next poll.
            if (awaited_ && !awaited_->IsDone()) return;
            break;
        case RoutineWait::Object: {
            bool keepWaiting = false;
            try {
                keepWaiting = keepWaiting_ && keepWaiting_();
            } catch (...) {
                error_ = std::current_exception();
                Log::Error(Utility::ExceptionText(error_));
                Finish(RoutineOutcome::Failed);
                return;
            }
            if (keepWaiting) return;
            break;
        }
    }
    Step();
}

void RoutineState::WaitFor(std::shared_ptr<RoutineState> awaited) {
    wait_ = RoutineWait::Routine;
    awaited->waiters_.push_back(weak_from_this());
    awaited_ = std::move(awaited);
}

void RoutineState::Step() {
    auto self = shared_from_this();
    lastStepFrame_ = ::Engine::Time::FrameCount();
    wait_ = RoutineWait::NextFrame;
    keepWaiting_ = nullptr;
    awaited_.reset();

    resuming_ = true;
    handle_.resume();
    resuming_ = false;

    if (error_) {
        Log::Error(Utility::ExceptionText(error_));
        Finish(RoutineOutcome::Failed);
    } else if (handle_.done()) {
        Finish(RoutineOutcome::Completed);
    } else if (stopRequested_) {
        Finish(RoutineOutcome::Stopped);
    }
}

void RoutineState::Finish(RoutineOutcome outcome) {
    auto self = shared_from_this();
    outcome_ = outcome;
    keepWaiting_ = nullptr;
    auto awaited = std::move(awaited_);
    DestroyFrame();
    if (auto runner = runner_.lock()) runner->Remove(this);

    // Waiters resume at once when this routine has ended by itself, as if the end were part
    // of their step; a stopped routine was cut short, and they notice on their next poll.
    auto waiters = std::move(waiters_);
    if (outcome == RoutineOutcome::Stopped) return;
    for (auto& weak : waiters) {
        auto waiter = weak.lock();
        if (!waiter || waiter->IsDone() || waiter->resuming_ || waiter->awaited_ != self) continue;
        waiter->Step();
    }
}

void RoutineRunnerCore::Remove(const RoutineState* routine) {
    auto it = std::find_if(routines_.begin(), routines_.end(),
                           [routine](const std::shared_ptr<RoutineState>& known) { return known.get() == routine; });
    if (it != routines_.end()) routines_.erase(it);
}

bool RoutineRunnerCore::Contains(const RoutineState* routine) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [routine](const std::shared_ptr<RoutineState>& known) { return known.get() == routine; });
}

void RoutineRunnerCore::Tick() {
    const std::int64_t frame = ::Engine::Time::FrameCount();
    for (const auto& routine : Snapshot()) routine->Poll(frame);
}

}  // namespace Detail

bool RoutineAwaiter::await_ready() {
    if (!awaited) return true;
    Detail::RoutineState* target = awaited.state_.get();
    // Waiting for oneself, or for a routine that (through others) waits for this one, would
    // never end.
    for (const Detail::RoutineState* at = target; at; at = at->Awaited())
        if (at == waiter)
            throw InvalidOperationException("A routine cannot wait for itself or for a routine that waits for it.");
    if (!target->IsStarted() && !target->IsDone()) {
        auto runner = waiter->Runner();
        if (!runner) throw InvalidOperationException("The awaited routine cannot be started: its runner is gone.");
        target->Start(runner);
    }
    return target->IsDone();
}

RoutineRunner::RoutineRunner()
    : core_(std::make_shared<Detail::RoutineRunnerCore>()),
      // The core is held through the frame, as a routine may destroy its runner; a runner destroyed
      // during a pass of the frame's event is still called in it, and finds its core gone.
      frames_(::Engine::PlayerLoop::UpdateEvent().Subscribe([core = std::weak_ptr(core_)] {
          if (auto alive = core.lock()) alive->Tick();
      })) {}

RoutineRunner::~RoutineRunner() { StopAll(); }

Routine RoutineRunner::Start(Routine routine) {
    if (!routine) throw NullReferenceException("Cannot start a routine that is none.");
    routine.state_->Start(core_);
    return routine;
}

void RoutineRunner::Stop(const Routine& routine) {
    if (routine && core_->Contains(routine.state_.get())) routine.state_->Stop();
}

void RoutineRunner::StopAll() {
    for (const auto& routine : core_->Snapshot()) routine->Stop();
}

bool RoutineRunner::IsRunning(const Routine& routine) const {
    return routine && core_->Contains(routine.state_.get());
}

}  // namespace Halvoran
