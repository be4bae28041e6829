/*
 * Adjusts the call arguments before Window handles them: useQueue decides queueing for show and
 * hide, replacing the caller's choice, and the OverModal layer gets past the modal lock.
 */
#include "ui/windows/HudWindow.h"

#include <utility>

namespace Halvoran::UI {

void HudWindow::Show(std::shared_ptr<Internal::ShowCallArgs> args) {
    args->SkipQueue = !useQueue;
    Window::Show(std::move(args));
}

void HudWindow::Hide(std::shared_ptr<Internal::HideCallArgs> args) {
    args->SkipQueue = !useQueue;
    Window::Hide(std::move(args));
}

void HudWindow::Enable(std::shared_ptr<Internal::EnableCallArgs> args) {
    if (hudLayer == HudLayer::OverModal) args->OverrideHierarchyLock = true;
    Window::Enable(std::move(args));
}

void HudWindow::Disable(std::shared_ptr<Internal::DisableCallArgs> args) {
    // A HUD over the modal layer stays interactive while a dialog holds the lock.
    if (hudLayer == HudLayer::OverModal && args->CallType == Internal::EnableCallType::UiLock) {
        args->Terminate();
        return;
    }
    Window::Disable(std::move(args));
}

}  // namespace Halvoran::UI
