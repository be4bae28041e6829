/*
 * Drives an element between hidden and visible. A public call packs its callbacks into a call
 * record, and the record overload either queues it with the hierarchy or goes on to InvokeShow or
 * InvokeHide, which reject a call that does not fit the current state. ExecuteShow and ExecuteHide
 * then update the state flags and start the transition, whose end comes back through the
 * Successful or Failed method that runs the record's callbacks. Calls that use the queue need a
 * bound hierarchy, and calls with a transition need the effect group created at initialization.
 */
#include "ui/elements/UIElement.h"

#include <algorithm>
#include <utility>

#include "framework/logging/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/effects/EffectGroup.h"
#include "ui/elements/IElementHierarchy.h"

namespace Halvoran::UI {

using Internal::DisableCallArgs;
using Internal::EnableCallArgs;
using Internal::HideCallArgs;
using Internal::ShowCallArgs;

UIElement::UIElement() = default;

// Defined here because the header only forward-declares EffectGroup, and destroying the unique_ptr
// to it needs the complete type.
UIElement::~UIElement() = default;

// Public calls.

void UIElement::Show(Callback success, Callback failure) {
    LogElementEvent("Public show call requested");
    auto args = std::make_shared<ShowCallArgs>();
    args->SuccessCallback().Add(std::move(success));
    args->FailCallback().Add(std::move(failure));
    Show(std::move(args));
}

void UIElement::ShowWithoutTransition(Callback success, Callback failure) {
    LogElementEvent("Public show w/o transition call requested");
    auto args = std::make_shared<ShowCallArgs>();
    args->SkipTransition = true;
    // With the queue skipped, the call runs before this method returns, ahead of waiting calls,
    // and works without a bound hierarchy.
    args->SkipQueue = true;
    args->SuccessCallback().Add(std::move(success));
    args->FailCallback().Add(std::move(failure));
    Show(std::move(args));
}

void UIElement::Hide(Callback success, Callback failure) {
    LogElementEvent("Public hide call requested");
    auto args = std::make_shared<HideCallArgs>();
    args->SuccessCallback().Add(std::move(success));
    args->FailCallback().Add(std::move(failure));
    Hide(std::move(args));
}

void UIElement::HideWithoutTransition(Callback success, Callback failure) {
    LogElementEvent("Public hide w/o transition call requested");
    auto args = std::make_shared<HideCallArgs>();
    args->SkipTransition = true;
    args->SkipQueue = true;
    args->SuccessCallback().Add(std::move(success));
    args->FailCallback().Add(std::move(failure));
    Hide(std::move(args));
}

void UIElement::Enable() {
    LogElementEvent(isEnabled_ ? "Enable requested. Is enabled: True" : "Enable requested. Is enabled: False");
    // The check keeps OnEnabled from running again on an enabled element; the overload that takes
    // a record has no such check.
    if (!isEnabled_) Enable(std::make_shared<EnableCallArgs>());
}

void UIElement::Disable() {
    if (isEnabled_) Disable(std::make_shared<DisableCallArgs>());
}

// Show.

void UIElement::Show(std::shared_ptr<ShowCallArgs> args) {
    LogElementEvent("Internal show call");
    if (args->IsTerminated()) {
        LogElementEvent("Show call aborted, because of args termiate flag.");
        return;
    }
    // Only a running hide can be interrupted. On an idle element this is false, so the call goes
    // to the queue.
    const bool interrupts = !args->SkipQueue && isHiding_ && args->OverrideCall;
    if (!args->SkipQueue) {
        IElementHierarchy* hierarchy = HierarchyForCall(*args, "Show");
        if (!hierarchy) return;
        // Even an interrupting show is queued when calls of this element already wait, so that it
        // does not overtake them. With a hide running and nothing waiting it runs now; with a hide
        // running and another show waiting it lines up behind that show.
        if (!interrupts || hierarchy->HasTasksForElement(*this)) {
            LogElementEvent("Show call will be registered in the queue");
            // Set before the hand-over because ExecuteShow clears it: a request executed inside
            // CreateShowRequest would otherwise leave the flag set with nothing waiting.
            isRegisteredInShowQueue_ = true;
            hierarchy->CreateShowRequest(*this, std::move(args));
            return;
        }
    }
    LogElementEvent(std::string("Show call will invoke immediately becasue SkipQueue: ") +
                    (args->SkipQueue ? "True" : "False") + " | Hiding & Override: " +
                    (isHiding_ && args->OverrideCall ? "True" : "False"));
    // Read now, since ExecuteShow clears isHiding_. A call that skips the queue during a hide is
    // marked as well.
    args->CausedCallOverride = isHiding_;
    // The lock must come before InvokeShow. A call that is rejected or ends at once runs its
    // callbacks in there, and an unlock added afterwards would miss them and leave the queue
    // locked.
    if (!args->SkipQueue) LockQueueUntilTheCallEnds(*args);
    InvokeShow(std::move(args));
}

void UIElement::InvokeShow(std::shared_ptr<ShowCallArgs> args) {
    if (args->IsTerminated()) {
        LogElementEvent("Show invoke aborted, because of args terminate flag.");
        return;
    }
    // A show that interrupts a hide passes this check, because ExecuteHide cleared isVisible_ when
    // the hide began.
    if (isShowing_ || isVisible_) {
        LogElementEvent(std::string("Show invoke aborted, because IsShowing ") + (isShowing_ ? "True" : "False") +
                        " | IsVisible " + (isVisible_ ? "True" : "False") + ".");
        // Terminating runs the fail callbacks, so showing an element that is already visible
        // reports failure to the caller, and a queue lock taken for the call is released.
        args->Terminate();
        return;
    }
    LogElementEvent("Show execution will be invoked.");
    RunExecuteShow(std::move(args));
}

void UIElement::RunExecuteShow(std::shared_ptr<ShowCallArgs> args) { ExecuteShow(std::move(args)); }

void UIElement::ExecuteShow(std::shared_ptr<ShowCallArgs> args) {
    if (args->IsTerminated()) {
        LogElementEvent("Show execution aborted, because of args terminate flag.");
        isShowing_ = false;
        return;
    }
    isHidden_ = false;
    isRegisteredInShowQueue_ = false;
    // Handlers run before the flags switch: they see IsHidden and IsShowing both false, and
    // IsHiding still true when this show interrupts a hide.
    OnWillShow();
    isShowing_ = true;
    isHiding_ = false;
    GetGameObject().SetActive(true);
    if (args->SkipTransition) {
        LogElementEvent("Show execution will start without transition.");
        if (effectGroup_) effectGroup_->PlayImmediateShowTransition();
        ShowSuccessful(std::move(args));
        return;
    }
    LogElementEvent("Show execution will start with transition.");
    // Unlike the immediate path above, which succeeds without an effect group, a show with a
    // transition fails here.
    if (!effectGroup_) {
        // Never initialized: there is no transition to play.
        ShowFailed(std::move(args));
        return;
    }
    effectGroup_->SetShowTransitionTime(ShowTransitionTime());
    // The lambdas hold the record by shared pointer, which keeps it and its callbacks alive until
    // the transition reports its end.
    effectGroup_->PlayShowTransition(lifetime_.Guard([this, args] { ShowSuccessful(args); }),
                                     lifetime_.Guard([this, args] { ShowFailed(args); }));
    // Lets a Terminate on the record stop a transition in progress: it runs the fail callbacks,
    // and this one reaches the effect group.
    args->FailCallback().Add(lifetime_.Guard([this] { OnProcessTerminated(); }));
}

void UIElement::ShowSuccessful(std::shared_ptr<ShowCallArgs> args) {
    LogElementEvent("Show succeeded");
    isShowing_ = false;
    isVisible_ = true;
    isHidden_ = false;
    OnShown();
    args->OnSuccessCallback();
    // Comes last, so shown handlers and success callbacks run before the element is enabled. If
    // one of them starts a hide that is still running here, the record overload refuses to enable.
    Enable();
}

void UIElement::ShowFailed(std::shared_ptr<ShowCallArgs> args) {
    LogElementEvent("Show failed");
    // isVisible_ and isHidden_ are both false after a failed show, so with no transition running
    // the next show or hide is accepted.
    isShowing_ = false;
    args->OnFailCallback();
}

// Hide.

void UIElement::Hide(std::shared_ptr<HideCallArgs> args) {
    LogElementEvent("Internal hide call");
    if (args->IsTerminated()) {
        LogElementEvent("Hide call aborted, because of args terminate flag.");
        return;
    }
    const bool interrupts = !args->SkipQueue && isShowing_ && args->OverrideCall;
    if (!args->SkipQueue) {
        IElementHierarchy* hierarchy = HierarchyForCall(*args, "Hide");
        if (!hierarchy) return;
        // Mirrors Show: a hide runs at once only if it interrupts a running show and no other call
        // of this element waits.
        if (!interrupts || hierarchy->HasTasksForElement(*this)) {
            LogElementEvent("Hide call will be registered in the queue");
            isRegisteredInHideQueue_ = true;
            hierarchy->CreateHideRequest(*this, std::move(args));
            return;
        }
    }
    LogElementEvent(std::string("Hide call will invoke immediately because SkipQueue: ") +
                    (args->SkipQueue ? "True" : "False") + " | Showing & Override: " +
                    (isShowing_ && args->OverrideCall ? "True" : "False"));
    args->CausedCallOverride = isShowing_;
    // Taken before InvokeHide for the same reason as in Show: the unlock has to be in the callback
    // lists before the call can end.
    if (!args->SkipQueue) LockQueueUntilTheCallEnds(*args);
    InvokeHide(std::move(args));
}

void UIElement::InvokeHide(std::shared_ptr<HideCallArgs> args) {
    if (args->IsTerminated()) {
        LogElementEvent("Hide invoke aborted, because of args termiate flag.");
        return;
    }
    // Accepts a hide in mid-show as well as on a visible element. After initialization isHidden_
    // is true, so a hide before the first show is rejected and its fail callbacks run.
    if (!isHidden_ && !isHiding_) {
        LogElementEvent("Hide execution will be invoked.");
        ExecuteHide(std::move(args));
        return;
    }
    LogElementEvent(std::string("Hide invoke aborted, because IsHiding ") + (isHiding_ ? "True" : "False") +
                    " | IsHidden " + (isHidden_ ? "True" : "False") + ".");
    args->Terminate();
}

void UIElement::ExecuteHide(std::shared_ptr<HideCallArgs> args) {
    if (args->IsTerminated()) return;
    isVisible_ = false;
    isRegisteredInHideQueue_ = false;
    OnWillHide();
    isShowing_ = false;
    isHiding_ = true;
    // Follows isHiding_ = true, so a disabled handler that calls Enable is refused while the hide
    // runs.
    Disable();
    if (args->SkipTransition) {
        LogElementEvent("Hide execution will start without transition.");
        if (effectGroup_) effectGroup_->PlayImmediateHideTransition();
        HideSuccessful(std::move(args));
        return;
    }
    LogElementEvent("Hide execution will start with transition.");
    if (!effectGroup_) {
        HideFailed(std::move(args));
        return;
    }
    effectGroup_->SetHideTransitionTime(HideTransitionTime());
    effectGroup_->PlayHideTransition(lifetime_.Guard([this, args] { HideSuccessful(args); }),
                                     lifetime_.Guard([this, args] { HideFailed(args); }));
    args->FailCallback().Add(lifetime_.Guard([this] { OnProcessTerminated(); }));
}

void UIElement::HideSuccessful(std::shared_ptr<HideCallArgs> args) {
    isHiding_ = false;
    isVisible_ = false;
    isHidden_ = true;
    // The object stays active until the transition has ended, and is inactive by the time hidden
    // handlers run. A destroyed element skips this but still reports its end.
    if (!IsDestroyed()) GetGameObject().SetActive(false);
    OnHidden();
    args->OnSuccessCallback();
}

void UIElement::HideFailed(std::shared_ptr<HideCallArgs> args) {
    isHiding_ = false;
    args->OnFailCallback();
}

// Enable and disable.

void UIElement::Enable(std::shared_ptr<EnableCallArgs> args) {
    if (args->IsTerminated()) return;
    // False only while a hide is in progress: isHiding_ true and isHidden_ false give !true ||
    // false. A completed hide has isHidden_ true, so a hidden element can be enabled.
    isEnabled_ = !isHiding_ || isHidden_;
    if (isEnabled_) OnEnabled();
}

void UIElement::Disable(std::shared_ptr<DisableCallArgs> args) {
    if (args->IsTerminated()) return;
    isEnabled_ = false;
    OnDisabled();
}

// These base steps raise the public events, so an override that does not call its base version
// silences the event.
void UIElement::OnWillShow() { willShow_.Invoke(); }
void UIElement::OnWillHide() { willHide_.Invoke(); }
void UIElement::OnEnabled() { enabled_.Invoke(); }
void UIElement::OnDisabled() { disabled_.Invoke(); }
void UIElement::OnShown() { shown_.Invoke(); }
void UIElement::OnHidden() { hidden_.Invoke(); }

// Life cycle.

void UIElement::BindToHierarchy(Hierarchy& hierarchy, int layer, bool resetWindowPosition) {
    BindToHierarchyInternal(hierarchy, layer, resetWindowPosition);
}

void UIElement::BindToHierarchyInternal(Hierarchy&, int layer, bool) {
    GetGameObject().SetLayer(layer);
    Disable();
    GetGameObject().SetActive(false);
}

void UIElement::TryInitialize() {
    if (isInitialized_) return;
    // Runs before Initialize so that an override of Initialize finds the state reset and the
    // effect group in place.
    InitializeInternal();
    Initialize();
    isInitialized_ = true;
    initialized_.Invoke();
    // Runs after the initialized handlers, and skips the queue, so it does not depend on a
    // hierarchy being bound.
    if (visibleOnActivation) ShowWithoutTransition();
}

void UIElement::InitializeInternal() {
    isHidden_ = true;
    isEnabled_ = false;
    isShowing_ = false;
    isHiding_ = false;
    isVisible_ = false;
    effectGroup_ = std::make_unique<Effects::EffectGroup>(::Engine::Ref<RoutineBehaviour>::From(this));
}

void UIElement::TryDeinitialize() {
    if (!isInitialized_) return;
    // Reverse order of TryInitialize: the derived step runs first, while what the internal step
    // set up is still there.
    Deinitialize();
    DeinitializeInternal();
    isInitialized_ = false;
    deinitialized_.Invoke();
}

// Values.

Hierarchy* UIElement::ParentHierarchy() const {
    IElementHierarchy* hierarchy = BoundHierarchy();
    return hierarchy ? &hierarchy->AsHierarchy() : nullptr;
}

void UIElement::SetParentHierarchy(IElementHierarchy* hierarchy) {
    parentHierarchy_ = hierarchy;
    parentHierarchyLifetime_ = hierarchy ? hierarchy->HierarchyLifetime() : LifetimeToken{};
}

IElementHierarchy* UIElement::BoundHierarchy() const {
    // The raw pointer may outlive the hierarchy, so it is handed out only while the lifetime token
    // is alive.
    return parentHierarchyLifetime_.IsAlive() ? parentHierarchy_ : nullptr;
}

::Engine::Ref<::Engine::UI::RectTransform> UIElement::Transform() {
    // The result is cached once found. With a plain transform the cast gives null, the reference
    // stays empty and the lookup repeats on the next call.
    if (!transform_)
        transform_ = ::Engine::Ref<::Engine::UI::RectTransform>::From(
            dynamic_cast<::Engine::UI::RectTransform*>(&GetGameObject().GetTransform()));
    return transform_;
}

float UIElement::ShowTransitionTime() const { return std::max(showTransitionTime, MinimumTransitionTime); }

float UIElement::HideTransitionTime() const {
    // With equalTransitionTime set, a show time of 0.01 and a hide time of 0.4 give 0.05, the
    // minimum; with it cleared they give 0.4.
    return std::max(equalTransitionTime ? showTransitionTime : hideTransitionTime, MinimumTransitionTime);
}

void UIElement::QueuedCallDropped(bool show) {
    IElementHierarchy* hierarchy = BoundHierarchy();
    bool stillWaits = false;
    if (hierarchy)
        for (const auto& task : hierarchy->CommandWorker().Tasks())
            if (task->targetElement.Get() == this && task->CallArgs() &&
                (show ? dynamic_cast<const UIShowElementTask*>(task.get()) != nullptr
                      : dynamic_cast<const UIHideElementTask*>(task.get()) != nullptr))
                stillWaits = true;
    // If two shows were queued and one is dropped, the other keeps the flag set. Tasks without a
    // call record do not count, and with no live hierarchy the flag is simply cleared.
    if (stillWaits) return;
    (show ? isRegisteredInShowQueue_ : isRegisteredInHideQueue_) = false;
}

void UIElement::LogElementEvent(const std::string& message) {
    Log::InfoFormat("[ui] '{0}' - {1}.", IsDestroyed() ? std::string() : GetGameObject().Name(), message);
}

// Private steps.

IElementHierarchy* UIElement::HierarchyForCall(Internal::UICallArgs& args, const char* call) {
    IElementHierarchy* hierarchy = BoundHierarchy();
    if (hierarchy) return hierarchy;
    Log::ErrorFormat("[ui] '{0}' - {1} call failed, because the element is not bound to a hierarchy.",
                     IsDestroyed() ? std::string() : GetGameObject().Name(), call);
    // The failure is reported here, so callers only need to return on null.
    args.Terminate();
    return nullptr;
}

void UIElement::LockQueueUntilTheCallEnds(Internal::UICallArgs& args) {
    IElementHierarchy* hierarchy = BoundHierarchy();
    if (!hierarchy) return;
    hierarchy->CommandWorker().Lock();
    // One unlock for the call, whichever way it ends; none once the hierarchy is gone.
    auto unlock = std::make_shared<bool>(false);
    // Both callback lists get a copy, and the shared flag joins them: if the record is terminated
    // after a success, the fail list runs too, finds the flag true and does not unlock a second
    // time.
    auto release = [unlock, hierarchyAlive = hierarchy->HierarchyLifetime(), hierarchy] {
        if (*unlock || !hierarchyAlive.IsAlive()) return;
        *unlock = true;
        hierarchy->CommandWorker().Unlock();
    };
    args.SuccessCallback().Add(release);
    args.FailCallback().Add(release);
}

void UIElement::OnProcessTerminated() {
    if (effectGroup_) effectGroup_->StopTransition();
}

}  // namespace Halvoran::UI
