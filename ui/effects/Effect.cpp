/*
 * Moves a set of effectors along a timeline whose position is one progress value. Initialize
 * builds the effectors and windows from the definition; Play and PlayReverse then go through
 * StartPlay and RunRoutine to the ProcessEffect routine, which advances progress_ frame by frame
 * and hands the position to SetProgress, where the windows decide what the effectors apply.
 * progress_ counts along the direction of play, so a reverse play shows 1 minus progress_. state_,
 * isPlaying_ and processRoutine_ together tell a running play from a paused or idle one, so a
 * change to one of them has to fit the others.
 */
#include "ui/effects/Effect.h"

#include <algorithm>
#include <exception>

#include "base/ExceptionTypes.h"
#include "framework/diagnostics/Exceptions.h"
#include "framework/framehost/ComponentLifetimeWatcher.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/logging/Log.h"
#include "framework/reflection/TypeOf.h"
#include "framework/utility/ReflectionUtility.h"
#include "platform/engine/Time.h"

namespace Halvoran::Effects {

namespace {

// The data class named by a definition entry, when it is a registered EffectorData; a name
// from data never makes an object of any other class.
std::shared_ptr<EffectorData> CreateEffectorData(const std::string& typeName) {
    const Reflection::TypeInfo* type = Utility::ReflectionUtility::GetType(typeName);
    // Checked before an instance is made: an unknown name, a type that can't be created or an
    // unrelated class gives null, which CheckEffectors turns into a warning and a skipped entry.
    if (!type || !type->CanCreateInstance() || !Reflection::TypeOf<EffectorData>().IsAssignableFrom(*type))
        return nullptr;
    return Utility::ReflectionUtility::CreateInstance<EffectorData>(type);
}

}  // namespace

const EffectData& Effect::Data() const {
    if (container && container->data) return *container->data;
    if (data) return *data;
    // Callers get a reference, so the fallback has to outlive the call.
    static const EffectData none;
    return none;
}

::Engine::GameObject& Effect::ExecutingObject() const { return targetObject ? *targetObject : GetGameObject(); }

float Effect::DurationTime() const { return overrideDataTime ? durationTime : Data().durationTime; }

// Without overrideDataTime the value goes into the definition itself, so with a container it
// reaches the other effects that share it and read their time from there. With no definition at
// all the value is dropped.
void Effect::SetDurationTime(float value) {
    if (overrideDataTime) {
        durationTime = value;
        return;
    }
    if (container && container->data)
        container->data->durationTime = value;
    else if (data)
        data->durationTime = value;
}

float Effect::ReverseDurationTime() const {
    if (overrideDataTime) return reverseDurationTimeEqual ? durationTime : reverseDurationTime;
    const EffectData& definition = Data();
    return definition.reverseDurationTimeEqual ? definition.durationTime : definition.reverseDurationTime;
}

float Effect::DeltaTime() const {
    return Data().ignoreTimeScale ? ::Engine::Time::UnscaledDeltaTime() : ::Engine::Time::DeltaTime();
}

void Effect::Initialize() {
    if (isInitialized_) return;
    if (controlMode == ControlMode::Independent) {
        auto watcher = ExecutingObject().AddComponent<Engine::ComponentLifetimeWatcher>();
        // Only a running play is marked for resumption. An effect paused by hand has isPlaying_
        // false here, so enabling the object again leaves it paused.
        watcherSubscriptions_.push_back(watcher->DisabledEvent().Subscribe([this] {
            if (!isPlaying_) return;
            PauseRoutine();
            wasPaused_ = true;
        }));
        watcherSubscriptions_.push_back(watcher->EnabledEvent().Subscribe([this] {
            if (wasPaused_ && !isPlaying_) RunRoutine();
            wasPaused_ = false;
        }));
        watcherSubscriptions_.push_back(watcher->DestroyedEvent().Subscribe([this] { StopRoutine(); }));
    }
    // Set before the effectors are made, so a call that comes back here through SetProgress or
    // GetEffector returns at once.
    isInitialized_ = true;
    CheckEffectors();
    if (controlMode == ControlMode::Independent && !behaviours_.empty()) ProcessEffectorsForBehaviour(&behaviours_.front());
}

void Effect::CheckEffectors() {
    if (effectorsCreated_) return;
    effectorsCreated_ = true;
    effectors_.clear();
    for (const auto& entry : Data().effectorData) {
        std::shared_ptr<EffectorData> instance = entry ? CreateEffectorData(entry->instanceTypeClass) : nullptr;
        const Reflection::TypeInfo& none = Reflection::TypeOf<Effector>();
        const Reflection::TypeInfo* effectorType = instance ? &instance->InstanceType() : &none;
        if (effectorType == &none || !none.IsAssignableFrom(*effectorType) || !effectorType->CanCreateInstance()) {
            Log::Warning(UnsupportedEffector);
            continue;
        }
        // The effector works on its own instance, so a curve or value changed there does not alter
        // the definition's entry.
        instance->InitializeWithData(*entry);
        auto effector = Utility::ReflectionUtility::CreateInstance<Effector>(effectorType);
        if (!effector) {
            Log::Warning(UnsupportedEffector);
            continue;
        }
        ExecutingObject().AddComponent(std::static_pointer_cast<::Engine::Component>(effector));
        effector->AssignData(instance);
        effectors_.push_back(::Engine::Ref<Effector>::From(effector.get()));
    }
    InitBehaviours();
}

void Effect::InitBehaviours() {
    behaviours_.clear();
    if (controlMode != ControlMode::Independent) {
        // The window keeps a pointer to its BehaviourData, hence a member rather than a local.
        transitionWindow_ = BehaviourData();
        behaviours_.emplace_back(transitionWindow_);
        return;
    }
    // These windows point into the definition's own list, which must stay alive and must not be
    // resized while behaviours_ is in use.
    for (const BehaviourData& window : Data().behaviour) behaviours_.emplace_back(window);
}

void Effect::ProcessEffectorsForBehaviour(const EffectBehaviour* behaviour) {
    if (!behaviour) {
        Exceptions::Throw(ArgumentNullException("behaviour"));
        return;
    }
    const BehaviourType type = behaviour->Data().behaviour;
    if (type == BehaviourType::Wait || type == BehaviourType::Loop) return;
    const bool isTransition = controlMode != ControlMode::Independent;
    // An effector may destroy its neighbours; a snapshot keeps the walk valid.
    const auto effectors = effectors_;
    // The try surrounds the whole walk: the first effector that throws ends it, and those after it
    // are not processed in this step.
    try {
        for (const auto& effector : effectors)
            if (effector) effector->Process(Data().mainEffectCurve, *behaviour, isTransition);
    } catch (const Exception& error) {
        Exceptions::Throw(error);
    } catch (const std::exception& error) {
        Exceptions::Throw(Exception(error.what(), std::current_exception()));
    }
}

void Effect::SetProgress(float t) {
    Initialize();
    const float clamped = std::clamp(t, 0.0F, 1.0F);
    bool applied = false;
    // Every window is resolved even after one was applied, so its last progress keeps up with the
    // effect. A changed Wait or Loop window also uses up the one turn, although no effector is
    // called for it.
    auto visit = [&](EffectBehaviour& behaviour) {
        behaviour.Resolve(clamped);
        if (!applied && behaviour.ShouldProcess()) {
            ProcessEffectorsForBehaviour(&behaviour);
            applied = true;
        }
        if (triggerLoop_ && behaviour.Data().behaviour == BehaviourType::Loop) ProcessLoop(behaviour);
    };
    // When several windows change in one step, walking backwards lets the one latest in the list
    // win in a reverse play.
    if (state_ == EffectState::Reverse)
        std::for_each(behaviours_.rbegin(), behaviours_.rend(), visit);
    else
        std::for_each(behaviours_.begin(), behaviours_.end(), visit);
}

// Setting progress_ back to 0 keeps ProcessEffect's loop running. With loopCount 3 the count goes
// to 1 and 2, each time with a rewind; at 3 it becomes -1 and progress_ stays, so the play ends.
void Effect::ProcessLoop(EffectBehaviour& behaviour) {
    if (controlMode != ControlMode::Independent || progress_ < 1.0F) return;
    const int passes = behaviour.Data().loopCount;
    if (passes == 0) {
        progress_ = 0.0F;
        return;
    }
    // -1 marks the last pass: the end step's own loop handling brings it back to 0.
    behaviour.SetLoopCount(behaviour.LoopCount() + 1);
    if (behaviour.LoopCount() == passes)
        behaviour.SetLoopCount(-1);
    else
        progress_ = 0.0F;
}

bool Effect::RefusedAsTransition() const {
    if (controlMode == ControlMode::Independent) return false;
    Log::Warning(TransitionRefusal);
    return true;
}

void Effect::StartPlay(EffectState target) {
    if (RefusedAsTransition()) return;
    Initialize();
    if (state_ == EffectState::Idle) {
        progress_ = 0.0F;
        state_ = target;
    } else if (state_ != target) {
        // Mirrors the position so that the picture does not jump: forward at 0.3 becomes reverse
        // at 0.7, which shows 1 - 0.7 = 0.3. A running routine reads the new direction on its next
        // frame.
        progress_ = 1.0F - progress_;
        state_ = target;
    }
    triggerLoop_ = true;
    RunRoutine();
}

void Effect::Restart() {
    if (RefusedAsTransition()) return;
    // An idle effect restarts forward rather than half as a reverse play.
    const EffectState remembered = state_ == EffectState::Idle ? EffectState::Forward : state_;
    // The direction has to be read before this call, because Stop sets state_ to Idle.
    Stop();
    StartPlay(remembered);
}

void Effect::Stop() {
    if (RefusedAsTransition()) return;
    // Comes before InternalReset, which drops the handle the host needs to stop the routine.
    StopRoutine();
    InternalReset();
}

void Effect::Pause() {
    if (RefusedAsTransition()) return;
    PauseRoutine();
}

void Effect::StopLoop() {
    if (RefusedAsTransition()) return;
    // Loop windows no longer rewind progress_, so the play ends with this pass. The next StartPlay
    // turns looping on again.
    triggerLoop_ = false;
}

// Applies the windows in turn whether or not their progress changed. A running play is not
// stopped; it goes on from 0.
void Effect::ResetEffect() {
    if (RefusedAsTransition()) return;
    Initialize();
    progress_ = 0.0F;
    for (EffectBehaviour& behaviour : behaviours_) {
        behaviour.Resolve(0.0F);
        const BehaviourType type = behaviour.Data().behaviour;
        if (type == BehaviourType::Play || type == BehaviourType::PlayReverse) {
            const auto effectors = effectors_;
            for (const auto& effector : effectors)
                if (effector) effector->Reset();
        }
        ProcessEffectorsForBehaviour(&behaviour);
    }
}

void Effect::Skip() {
    if (RefusedAsTransition()) return;
    Initialize();
    // A running play finds its loop condition false on its next frame and goes straight to its
    // finishing step, events included.
    progress_ = 1.0F;
    for (EffectBehaviour& behaviour : behaviours_) {
        behaviour.Resolve(1.0F);
        ProcessEffectorsForBehaviour(&behaviour);
    }
}

void Effect::RunRoutine() {
    if (processRoutine_ && isPlaying_) return;
    auto host = environment_.frameHost();
    if (!host) {
        // Without a host the routine is only prepared and isPlaying_ stays false; a later call
        // that finds a host starts this same handle.
        if (!processRoutine_) processRoutine_ = ProcessEffect(false);
        return;
    }
    // A started handle belongs to a paused play: a fresh routine takes it up where it stopped.
    if (!processRoutine_)
        processRoutine_ = ProcessEffect(false);
    else if (processRoutine_.IsStarted())
        processRoutine_ = ProcessEffect(true);
    const Routine routine = processRoutine_;
    // Set before the start, so a play that ends within the call leaves the flag false. The handle
    // comparison below likewise spares a newer play.
    isPlaying_ = true;
    if (!host->StartRoutine(routine) && processRoutine_ == routine) isPlaying_ = false;
}

void Effect::StopRoutine() {
    if (processRoutine_) {
        if (auto host = environment_.frameHost()) host->StopRoutine(processRoutine_);
    }
    isPlaying_ = false;
    processRoutine_ = {};
}

// Unlike StopRoutine this keeps the handle, by which RunRoutine recognises a paused play; state_
// and progress_ stay as they are.
void Effect::PauseRoutine() {
    if (processRoutine_) {
        if (auto host = environment_.frameHost()) host->StopRoutine(processRoutine_);
    }
    isPlaying_ = false;
}

void Effect::InternalReset() {
    processRoutine_ = {};
    progress_ = 0.0F;
    for (EffectBehaviour& behaviour : behaviours_) behaviour.Reset();
    state_ = EffectState::Idle;
    isPlaying_ = false;
    wasPaused_ = false;
    triggerLoop_ = true;
}

Routine Effect::ProcessEffect(bool resumed) {
    if (!resumed) {
        CheckEffectors();
        // Shows the starting position before any time has passed. A resumed play skips this, as
        // its position was applied before the pause.
        SetProgress(state_ == EffectState::Forward ? progress_ : 1.0F - progress_);
    }
    while (progress_ < 1.0F) {
        // Direction and duration are read anew each frame, so both may change in mid-play. With a
        // duration of 0.5, a frame of 0.1 adds 0.2.
        const float duration = state_ == EffectState::Reverse ? ReverseDurationTime() : DurationTime();
        progress_ += DeltaTime() / duration;
        SetProgress(state_ == EffectState::Forward ? progress_ : 1.0F - progress_);
        co_await NextFrame{};
    }
    SetProgress(state_ == EffectState::Forward ? 1.0F : 0.0F);
    // Saved because InternalReset sets state_ to Idle. The events come after the reset, so a
    // handler may start a new play without its state being cleared here.
    const EffectState finished = state_;
    InternalReset();
    if (finished == EffectState::Forward)
        playFinished_.Invoke();
    else
        playReverseFinished_.Invoke();
}

::Engine::Ref<Effect> Effect::GetEffectWithTag(const ::Engine::GameObject& object, std::string_view tag) {
    // The first match in component order wins; without one the reference is empty.
    for (const auto& effect : object.GetComponents<Effect>())
        if (effect->effectTag == tag) return effect;
    return {};
}

void Effect::Start() {
    Initialize();
    // The mode is tested here so that a transition effect with playAutomatically set does not log
    // a refusal.
    if (playAutomatically && controlMode == ControlMode::Independent) Play();
}

}  // namespace Halvoran::Effects
