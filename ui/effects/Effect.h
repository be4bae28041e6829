#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "framework/reflection/FieldList.h"
#include "framework/routines/Routine.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "ui/effects/EffectBehaviour.h"
#include "ui/effects/EffectData.h"
#include "ui/effects/EffectTypes.h"
#include "ui/effects/Effector.h"
#include "ui/widgets/WidgetEnvironment.h"

namespace Halvoran::Effects {

// Animates its executing object from data: one progress value from 0 to 1, mapped by the
// definition's windows to the effectors. An independent effect plays on the frame host; a
// transition effect is only ever moved by its window's EffectGroup through SetProgress.
class Effect : public ::Engine::Behaviour {
public:
    static constexpr const char* TransitionRefusal =
        "Can't execute Effect command for independent effects, because it's a transition effect instance";
    static constexpr const char* UnsupportedEffector =
        "Can't instantiate effector for data. The effector type is not supported.";

    // An independent effect plays on the environment's frame host; without one it does not play.
    explicit Effect(UI::Widgets::WidgetEnvironment environment) : environment_(std::move(environment)) {}

    std::shared_ptr<EffectDataContainer> container;
    std::shared_ptr<EffectData> data = std::make_shared<EffectData>();
    ControlMode controlMode = ControlMode::Independent;
    ::Engine::Ref<::Engine::GameObject> targetObject;
    float durationTime = 1.0F;
    bool reverseDurationTimeEqual = true;
    float reverseDurationTime = 1.0F;
    bool playAutomatically = false;
    bool overrideDataTime = true;
    std::string effectTag;

    HALVORAN_FIELDS(Effect) {
        HALVORAN_FIELD(container);
        HALVORAN_FIELD(data);
        HALVORAN_FIELD(controlMode);
        HALVORAN_FIELD(targetObject);
        HALVORAN_FIELD(durationTime);
        HALVORAN_FIELD(reverseDurationTimeEqual);
        HALVORAN_FIELD(reverseDurationTime);
        HALVORAN_FIELD(playAutomatically);
        HALVORAN_FIELD(overrideDataTime);
        HALVORAN_FIELD(effectTag);
    }

    Event<>& PlayFinished() { return playFinished_; }
    Event<>& PlayReverseFinished() { return playReverseFinished_; }

    bool IsPlaying() const { return isPlaying_; }
    EffectState State() const { return state_; }
    float Progress() const { return progress_; }
    bool IsInitialized() const { return isInitialized_; }

    // The shared definition when the container holds one, else the effect's own.
    const EffectData& Data() const;
    ::Engine::GameObject& ExecutingObject() const;
    float DurationTime() const;
    void SetDurationTime(float value);
    float ReverseDurationTime() const;
    float DeltaTime() const;

    const std::vector<::Engine::Ref<Effector>>& Effectors() const { return effectors_; }
    const std::vector<EffectBehaviour>& Behaviours() const { return behaviours_; }

    // Once per effect: creates the effectors and the windows and puts an independent effect's
    // effectors at the start of its first window.
    void Initialize();

    void Play() { StartPlay(EffectState::Forward); }
    void PlayReverse() { StartPlay(EffectState::Reverse); }
    void Restart();
    // The effectors keep what they last applied.
    void Stop();
    // Play or PlayReverse in the same direction continues from here.
    void Pause();
    // The pass that runs is the last one.
    void StopLoop();
    void CancelLoop() { StopLoop(); }
    void ResetEffect();
    void Skip();
    // Resolves every window at t and applies at most one: the first, in walking order, whose
    // progress changed.
    void SetProgress(float t);

    template <typename T>
    ::Engine::Ref<T> GetEffector() {
        Initialize();
        for (const auto& effector : effectors_)
            if (effector && typeid(*effector.Get()) == typeid(T)) return ::Engine::Ref<T>::From(static_cast<T*>(effector.Get()));
        return {};
    }

    // Only the object's own components are searched, not its children.
    static ::Engine::Ref<Effect> GetEffectWithTag(const ::Engine::GameObject& object, std::string_view tag);

protected:
    void Start() override;
    void OnDestroy() override { StopRoutine(); }

private:
    bool RefusedAsTransition() const;
    void CheckEffectors();
    void InitBehaviours();
    void ProcessEffectorsForBehaviour(const EffectBehaviour* behaviour);
    void ProcessLoop(EffectBehaviour& behaviour);
    void StartPlay(EffectState target);
    void RunRoutine();
    void StopRoutine();
    void PauseRoutine();
    void InternalReset();
    Routine ProcessEffect(bool resumed);

    UI::Widgets::WidgetEnvironment environment_;
    Event<> playFinished_;
    Event<> playReverseFinished_;

    bool isPlaying_ = false;
    EffectState state_ = EffectState::Idle;
    float progress_ = 0.0F;
    bool triggerLoop_ = true;
    bool wasPaused_ = false;
    bool isInitialized_ = false;
    bool effectorsCreated_ = false;
    std::vector<::Engine::Ref<Effector>> effectors_;
    std::vector<EffectBehaviour> behaviours_;
    // A transition effect has one window over the whole range, whatever its definition holds.
    BehaviourData transitionWindow_;
    // Kept across a pause; a paused routine is resumed by a fresh one that takes up its state.
    Routine processRoutine_;
    std::vector<ScopedSubscription> watcherSubscriptions_;
};

}  // namespace Halvoran::Effects
