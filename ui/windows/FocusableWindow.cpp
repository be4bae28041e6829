/*
 * Ties a window's show, hide and clicks to the hierarchy's focus, while Focus and Unfocus keep the
 * flag and raise the events. A show asks for focus before it runs; a hide gives it up at its start
 * or on success, as unfocusAtStart decides.
 */
#include "ui/windows/FocusableWindow.h"

#include <utility>

#include "ui/hierarchy/Hierarchy.h"

namespace Halvoran::UI {

void FocusableWindow::Focus() {
    LogElementEvent("Focus requested");
    // A repeated request is logged but raises no second event. The flag changes before the event,
    // so handlers already see the new state.
    if (isFocused_) return;
    isFocused_ = true;
    focused_();
    LogElementEvent("Focused");
}

void FocusableWindow::Unfocus() {
    LogElementEvent("Un-focus requested");
    if (!isFocused_) return;
    isFocused_ = false;
    unfocused_();
    LogElementEvent("Unfocused");
}

void FocusableWindow::OnPointerClick(::Engine::UI::PointerEventData& /*eventData*/) {
    Hierarchy* hierarchy = ParentHierarchy();
    // Clicks during a transition or on a disabled window must not change the focus order.
    if (!hierarchy || isFocused_ || IsShowing() || IsHiding() || !IsEnabled()) return;
    hierarchy->Focus(*this);
    hierarchy->UpdateRenderQueue(*this);
}

void FocusableWindow::ExecuteShow(std::shared_ptr<Internal::ShowCallArgs> args) {
    // Focus comes first, also for a call terminated meanwhile: the hierarchy has counted this
    // show already.
    if (Hierarchy* hierarchy = ParentHierarchy(); hierarchy && !isFocused_) hierarchy->Focus(*this);
    Window::ExecuteShow(std::move(args));
}

void FocusableWindow::ExecuteHide(std::shared_ptr<Internal::HideCallArgs> args) {
    if (Hierarchy* hierarchy = ParentHierarchy(); hierarchy && args->unfocusAtStart) hierarchy->Unfocus(*this);
    Window::ExecuteHide(std::move(args));
}

void FocusableWindow::HideSuccessful(std::shared_ptr<Internal::HideCallArgs> args) {
    if (Hierarchy* hierarchy = ParentHierarchy(); hierarchy && !args->unfocusAtStart) hierarchy->Unfocus(*this);
    Window::HideSuccessful(std::move(args));
}

}  // namespace Halvoran::UI
