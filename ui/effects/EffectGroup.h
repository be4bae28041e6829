#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/LifetimeGuard.h"
#include "framework/routines/Routine.h"
#include "framework/routines/RoutineBehaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "ui/effects/Effect.h"
#include "ui/effects/EffectTypes.h"

namespace Halvoran::Effects {

// Plays an element's show and hide transitions over the transition effects below it. The
// routine runs on the element's own component, so it advances only while the element's object
// is active. Each play ends exactly once: success, or failure when it is interrupted, stopped,
// or its routine is ended by the engine.
class EffectGroup {
public:
    using Callback = std::function<void()>;

    static constexpr const char* DestroyedTargetWarning =
        "Effect group's target component has been destroyed outside of the normal effect lifetime";

    explicit EffectGroup(::Engine::Ref<RoutineBehaviour> root);
    ~EffectGroup();
    EffectGroup(const EffectGroup&) = delete;
    EffectGroup& operator=(const EffectGroup&) = delete;

    float ShowTransitionTime() const { return showTransitionTime_; }
    void SetShowTransitionTime(float value) { showTransitionTime_ = value; }
    float HideTransitionTime() const { return hideTransitionTime_; }
    void SetHideTransitionTime(float value) { hideTransitionTime_ = value; }

    float Progress() const { return progress_; }
    EffectState CurrentTransitionMode() const { return currentTransitionMode_; }
    bool IsTransitionRunning() const { return static_cast<bool>(transitionRoutine_); }
    const std::vector<::Engine::Ref<Effect>>& Effects() const { return effects_; }

    void PlayShowTransition(Callback success, Callback fail) {
        StartTransition(EffectState::Forward, std::move(success), std::move(fail));
    }
    void PlayHideTransition(Callback success, Callback fail) {
        StartTransition(EffectState::Reverse, std::move(success), std::move(fail));
    }
    void PlayImmediateShowTransition() { PlayImmediate(EffectState::Forward); }
    void PlayImmediateHideTransition() { PlayImmediate(EffectState::Reverse); }
    // Ends the running transition where it is. Its callbacks are dropped: a stopped call never
    // ends as shown or hidden.
    void StopTransition();
    void ResetStatus();
    void RecacheEffects();

    // The T components under the component, not looking into nested O components' subtrees.
    template <typename T, typename O>
    static std::vector<::Engine::Ref<T>> GetComponentsNotObscuredBy(const ::Engine::Component* component);

private:
    struct RoutineEnd;

    // The obscuring type may be an interface that is no engine object, so these look through
    // the components themselves.
    template <typename O>
    static bool Carries(const ::Engine::GameObject& object) {
        for (const auto& component : object.GetComponents<::Engine::Component>())
            if (dynamic_cast<const O*>(component.Get())) return true;
        return false;
    }
    template <typename O>
    static std::size_t CountActive(const ::Engine::GameObject& object) {
        if (!object.ActiveInHierarchy()) return 0;
        std::size_t count = 0;
        for (const auto& component : object.GetComponents<::Engine::Component>())
            if (dynamic_cast<const O*>(component.Get())) ++count;
        const ::Engine::Transform& transform = object.GetTransform();
        for (std::size_t index = 0; index < transform.ChildCount(); ++index)
            count += CountActive<O>(transform.GetChild(index).GetGameObject());
        return count;
    }

    void StartTransition(EffectState target, Callback success, Callback fail);
    void PlayImmediate(EffectState mode);
    void FinalizeEffect(bool setProgress);
    bool ShouldApplyEffect(const Effect& effect) const;
    void ApplyProgress(float p);
    Routine ProcessTransition(std::uint64_t generation);
    // The engine ended the routine of that generation (its object went inactive, or the root
    // was destroyed) while it still drove a call.
    void OnRoutineEnded(std::uint64_t generation);
    void FailPending();

    float showTransitionTime_ = 0.0F;
    float hideTransitionTime_ = 0.0F;
    float progress_ = 0.0F;
    EffectState currentTransitionMode_ = EffectState::Idle;
    Callback successCallback_;
    Callback failCallback_;
    std::vector<::Engine::Ref<Effect>> effects_;
    Routine transitionRoutine_;
    std::uint64_t routineGeneration_ = 0;
    ::Engine::Ref<RoutineBehaviour> rootBehaviour_;
    LifetimeGuard lifetime_;
};

template <typename T, typename O>
std::vector<::Engine::Ref<T>> EffectGroup::GetComponentsNotObscuredBy(const ::Engine::Component* component) {
    std::vector<::Engine::Ref<T>> found;
    if (!component) return found;
    ::Engine::GameObject& root = component->GetGameObject();
    if (CountActive<O>(root) == 1) return root.GetComponentsInChildren<T>();

    for (auto& own : root.GetComponents<T>()) found.push_back(own);
    std::vector<::Engine::Transform*> stack;
    auto pushChildren = [&stack](::Engine::Transform& parent) {
        for (std::size_t index = parent.ChildCount(); index > 0; --index) stack.push_back(&parent.GetChild(index - 1));
    };
    pushChildren(root.GetTransform());
    while (!stack.empty()) {
        ::Engine::Transform* at = stack.back();
        stack.pop_back();
        ::Engine::GameObject& object = at->GetGameObject();
        if (Carries<O>(object)) continue;
        for (auto& own : object.GetComponents<T>()) found.push_back(own);
        pushChildren(*at);
    }
    return found;
}

}  // namespace Halvoran::Effects
