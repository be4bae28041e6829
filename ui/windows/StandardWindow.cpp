/*
 * Connects a window's show and hide to the hierarchy's history. A show is first registered with
 * the hierarchy, which receives one callback to continue it and one to fail it. The window on the
 * other side of the switch answers through ReactOnShowCall by hiding, or through ReactOnHideCall
 * by showing or being enabled again. The end of each transition is reported back, whether it
 * succeeded or failed. Two windows overlap their transitions only if both allow it; otherwise one
 * waits for the other.
 */
#include "ui/windows/StandardWindow.h"

#include <utility>

#include "ui/hierarchy/Hierarchy.h"

namespace Halvoran::UI {

namespace {

// The other history window as the records name it; none while it is not engine-held.
std::shared_ptr<IWindow> Shared(IHistoryTrigger& window) {
    // The cast finds the engine object that holds the shared ownership. The result shares that
    // ownership but points at the window interface, so holding it keeps the whole object alive.
    auto* object = dynamic_cast<::Engine::Object*>(&window);
    if (!object) return nullptr;
    const auto owner = object->weak_from_this().lock();
    return owner ? std::shared_ptr<IWindow>(owner, &window) : nullptr;
}

}  // namespace

void StandardWindow::RunExecuteShow(std::shared_ptr<Internal::ShowCallArgs> args) {
    Hierarchy* hierarchy = ParentHierarchy();
    if (!hierarchy) {
        Window::RunExecuteShow(std::move(args));
        return;
    }
    // The callbacks may run later, so they hold a reference they can test instead of a bare this.
    const auto self = ::Engine::Ref<StandardWindow>::From(this);
    auto continueTransition = [self, args] {
        if (!self) return;
        // The window left the history meanwhile: its show no longer stands for the top.
        if (Hierarchy* current = self->ParentHierarchy(); current && current->GetHistoryPosition(*self) == -1)
            args->Terminate();
        self->ExecuteShow(args);
    };
    auto failAction = [self, args] {
        if (!self) return;
        // The window leaves the history before its show is reported as failed, so the failed show
        // does not stay there as an entry.
        if (Hierarchy* current = self->ParentHierarchy()) current->RemoveWindowFromHistory(*self);
        self->ShowFailed(args);
    };
    hierarchy->RegisterHistoryTriggerShow(this, std::move(continueTransition), std::move(failAction));
}

void StandardWindow::ShowSuccessful(std::shared_ptr<Internal::ShowCallArgs> args) {
    if (Hierarchy* hierarchy = ParentHierarchy()) {
        hierarchy->ShowTransitionFinished(*this, *args);
        // The older history is dropped only once the show has succeeded; a failed show leaves it
        // alone.
        if (args->ClearHistoryWhenShown) hierarchy->RebuildWindowHistory(*this);
    }
    FocusableWindow::ShowSuccessful(std::move(args));
}

void StandardWindow::ShowFailed(std::shared_ptr<Internal::ShowCallArgs> args) {
    Hierarchy* hierarchy = ParentHierarchy();
    // The arguments are copied, not moved, because the hierarchy still needs them after the base
    // call.
    FocusableWindow::ShowFailed(args);
    if (hierarchy) hierarchy->ShowTransitionFinished(*this, *args);
}

void StandardWindow::ExecuteHide(std::shared_ptr<Internal::HideCallArgs> args) {
    // A history window keeps focus until its hide completes.
    args->unfocusAtStart = false;
    FocusableWindow::ExecuteHide(args);
    // The history reacts while the transition runs; a hide without one reacts when it ends.
    if (Hierarchy* hierarchy = ParentHierarchy(); hierarchy && !args->IsTerminated() && !args->SkipTransition)
        hierarchy->HistoryTriggerHide(this, *args);
}

void StandardWindow::HideSuccessful(std::shared_ptr<Internal::HideCallArgs> args) {
    if (Hierarchy* hierarchy = ParentHierarchy()) {
        // ExecuteHide reports hides with a transition and this line those without, so one hide
        // does not trigger the history twice.
        if (args->SkipTransition) hierarchy->HistoryTriggerHide(this, *args);
        hierarchy->HideTransitionFinished(*this);
    }
    FocusableWindow::HideSuccessful(std::move(args));
}

void StandardWindow::HideFailed(std::shared_ptr<Internal::HideCallArgs> args) {
    Hierarchy* hierarchy = ParentHierarchy();
    FocusableWindow::HideFailed(std::move(args));
    if (hierarchy) hierarchy->HideTransitionFinished(*this);
}

void StandardWindow::ReactOnShowCall(IHistoryTrigger& newTopWindow, std::function<void()> continueTransitionCallback,
                                     std::function<void()> failAction) {
    auto args = std::make_shared<Internal::HideCallArgs>();
    args->TriggerHierarchyEvents = true;
    args->OverrideCall = true;
    args->callType = Internal::CallType::History;
    args->SkipQueue = true;
    args->SetCallSourceWindow(Shared(newTopWindow));
    // If this hide fails, the waiting show is told through the same callback list and can fail
    // too.
    if (failAction) args->FailCallback() += std::move(failAction);

    // Both run together: the hide is started and the new window continues at once, without waiting
    // for success.
    if (SupportsSimultaneousTransition() && newTopWindow.SupportsSimultaneousTransition()) {
        LogElementEvent("will hide simultaneously with the show of window " + newTopWindow.Key() + ".");
        Hide(args);
        if (continueTransitionCallback) continueTransitionCallback();
        return;
    }
    LogElementEvent("will hide triggering show of window  " + newTopWindow.Key() + ".");
    // A window that is already hidden has no hide to wait for, so the new one continues right
    // away.
    if (IsHidden()) {
        if (continueTransitionCallback) continueTransitionCallback();
        return;
    }
    // Attached before Hide is called, because the hide skips the queue and could finish inside
    // that call.
    if (continueTransitionCallback) args->SuccessCallback() += std::move(continueTransitionCallback);
    Hide(args);
}

void StandardWindow::ReactOnHideCall(IHistoryTrigger& prevTopWindow) {
    auto showArgs = std::make_shared<Internal::ShowCallArgs>();
    showArgs->OverrideCall = true;
    showArgs->ClearHistoryWhenShown = false;
    showArgs->SetCallSourceWindow(Shared(prevTopWindow));
    showArgs->callType = Internal::CallType::History;
    auto enableArgs = std::make_shared<Internal::EnableCallArgs>();
    enableArgs->SetCallSourceWindow(showArgs->CallSourceWindow());
    enableArgs->CallType = Internal::EnableCallType::History;

    if (SupportsSimultaneousTransition() && prevTopWindow.SupportsSimultaneousTransition()) {
        LogElementEvent("will show simultaneously during " + prevTopWindow.Key() + " window hide.");
        // A window that stayed visible under the other one needs only to be enabled; a full show
        // is for one that was hidden.
        if (IsVisible()) {
            Enable(enableArgs);
        } else {
            showArgs->SkipQueue = true;
            Show(showArgs);
        }
        return;
    }
    LogElementEvent("will show after " + prevTopWindow.Key() + " window hide.");
    if (!IsVisible()) {
        // Through the queue, so that it runs after the hide that is going on.
        Show(showArgs);
        return;
    }
    // With the other window already hidden, its Hidden event may have passed, so waiting for it
    // could leave this window disabled.
    if (prevTopWindow.IsHidden()) {
        Enable();
        return;
    }
    const auto self = ::Engine::Ref<StandardWindow>::From(this);
    // The subscription is kept in a member so that it lasts until the event, and it is reset on
    // the first one so that later hides of that window do nothing here. Visibility is tested again
    // because this window may itself have been hidden during the wait.
    enableAfterHide_ = prevTopWindow.Hidden().Subscribe([self, enableArgs] {
        if (!self) return;
        self->enableAfterHide_.Reset();
        if (self->IsVisible()) self->Enable(enableArgs);
    });
}

}  // namespace Halvoran::UI
