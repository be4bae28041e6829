#include "ui/effects/EffectGroup.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "framework/facade/ui/IUIElement.h"
#include "framework/logging/Log.h"
#include "platform/engine/Time.h"

namespace Halvoran::Effects {

namespace {

// A transition never moves by more than this much of its time in one frame, so a long frame
// (a hitch, a return from the background) does not skip the animation.
constexpr float MaximumStep = 0.1F;

void Invoke(const EffectGroup::Callback& callback) {
    if (callback) callback();
}

}  // namespace

// Lives in the routine's frame: when the engine ends the routine before it finished (the
// element's object went inactive, the element was destroyed), the group hears of it.
struct EffectGroup::RoutineEnd {
    std::weak_ptr<EffectGroup> group;
    std::uint64_t generation;
    bool finished = false;

    RoutineEnd(std::weak_ptr<EffectGroup> owner, std::uint64_t ownGeneration)
        : group(std::move(owner)), generation(ownGeneration) {}
    RoutineEnd(const RoutineEnd&) = delete;
    RoutineEnd& operator=(const RoutineEnd&) = delete;
    ~RoutineEnd() {
        if (finished) return;
        if (auto owner = group.lock()) {
            try {
                owner->OnRoutineEnded(generation);
            } catch (const std::exception& error) {
                Log::Error(std::string("Effect group's ended transition failed its call: ") + error.what());
            }
        }
    }
};

EffectGroup::EffectGroup(::Engine::Ref<RoutineBehaviour> root) : rootBehaviour_(std::move(root)) {}

EffectGroup::~EffectGroup() {
    lifetime_.Revoke();
    const Routine routine = std::exchange(transitionRoutine_, {});
    if (routine && rootBehaviour_) rootBehaviour_->StopRoutine(routine);
}

void EffectGroup::StartTransition(EffectState target, Callback success, Callback fail) {
    if (currentTransitionMode_ == EffectState::Idle) {
        progress_ = 0.0F;
    } else if (target != currentTransitionMode_) {
        Callback interrupted = std::move(failCallback_);
        progress_ = 1.0F - progress_;
        successCallback_ = {};
        failCallback_ = {};
        Invoke(interrupted);
    }
    currentTransitionMode_ = target;
    RecacheEffects();
    successCallback_ = std::move(success);
    failCallback_ = std::move(fail);

    if (transitionRoutine_ && !transitionRoutine_.IsDone()) return;
    transitionRoutine_ = {};

    if (!rootBehaviour_) {
        Log::Warning(DestroyedTargetWarning);
        FailPending();
        return;
    }
    const Routine routine = ProcessTransition(++routineGeneration_);
    transitionRoutine_ = routine;
    // An inactive object runs no routine: the call cannot complete, so it fails now.
    if (!rootBehaviour_->StartRoutine(routine) && transitionRoutine_ == routine) {
        transitionRoutine_ = {};
        FailPending();
    }
}

void EffectGroup::FailPending() {
    Callback fail = std::move(failCallback_);
    successCallback_ = {};
    failCallback_ = {};
    currentTransitionMode_ = EffectState::Idle;
    Invoke(fail);
}

void EffectGroup::OnRoutineEnded(std::uint64_t generation) {
    if (generation != routineGeneration_ || !transitionRoutine_) return;
    transitionRoutine_ = {};
    FailPending();
}

void EffectGroup::StopTransition() {
    if (transitionRoutine_) {
        const Routine routine = std::exchange(transitionRoutine_, {});
        if (rootBehaviour_)
            rootBehaviour_->StopRoutine(routine);
        else
            Log::Warning(DestroyedTargetWarning);
    }
    successCallback_ = {};
    failCallback_ = {};
    currentTransitionMode_ = EffectState::Idle;
}

void EffectGroup::ResetStatus() {
    successCallback_ = {};
    failCallback_ = {};
    currentTransitionMode_ = EffectState::Idle;
}

void EffectGroup::PlayImmediate(EffectState mode) {
    currentTransitionMode_ = mode;
    RecacheEffects();
    FinalizeEffect(true);
}

void EffectGroup::RecacheEffects() {
    auto found = GetComponentsNotObscuredBy<Effect, UI::IUIElement>(rootBehaviour_.Get());
    for (const auto& effect : found) {
        if (!effect || effect->controlMode == ControlMode::Independent) continue;
        if (std::find(effects_.begin(), effects_.end(), effect) != effects_.end()) break;
        effects_.push_back(effect);
        effect->Initialize();
    }
}

bool EffectGroup::ShouldApplyEffect(const Effect& effect) const {
    switch (effect.controlMode) {
        case ControlMode::Transition:
            return currentTransitionMode_ != EffectState::Idle;
        case ControlMode::TransitionShow:
            return currentTransitionMode_ == EffectState::Forward;
        case ControlMode::TransitionHide:
            return currentTransitionMode_ == EffectState::Reverse;
        case ControlMode::Independent:
            break;
    }
    return false;
}

void EffectGroup::ApplyProgress(float p) {
    const auto effects = effects_;
    for (const auto& effect : effects)
        if (effect && ShouldApplyEffect(*effect))
            effect->SetProgress(currentTransitionMode_ == EffectState::Reverse ? 1.0F - p : p);
}

void EffectGroup::FinalizeEffect(bool setProgress) {
    if (setProgress) {
        progress_ = 1.0F;
        ApplyProgress(1.0F);
    }
    transitionRoutine_ = {};
    Callback success = std::move(successCallback_);
    successCallback_ = {};
    failCallback_ = {};
    currentTransitionMode_ = EffectState::Idle;
    Invoke(success);
}

Routine EffectGroup::ProcessTransition(std::uint64_t generation) {
    RoutineEnd end(lifetime_.Handle(this), generation);
    if (currentTransitionMode_ != EffectState::Idle) {
        // Effects that sit this direction out hold their fully shown state.
        const auto effects = effects_;
        for (const auto& effect : effects)
            if (effect && !ShouldApplyEffect(*effect)) effect->SetProgress(1.0F);
    }
    // A routine the group has let go of (an immediate transition took over) ends quietly.
    while (generation == routineGeneration_ && transitionRoutine_) {
        if (progress_ >= 1.0F) {
            end.finished = true;
            FinalizeEffect(true);
            co_return;
        }
        const float time = currentTransitionMode_ == EffectState::Reverse ? hideTransitionTime_ : showTransitionTime_;
        // A time of 0 is an infinite step: the effects take their end state at once.
        progress_ = time > 0.0F ? progress_ + std::min(::Engine::Time::UnscaledDeltaTime(), MaximumStep) / time : 1.0F;
        ApplyProgress(std::clamp(progress_, 0.0F, 1.0F));
        co_await NextFrame{};
    }
    end.finished = true;
}

}  // namespace Halvoran::Effects
