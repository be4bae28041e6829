#include "ui/windows/ModalWindow.h"

#include <utility>

#include "ui/hierarchy/Hierarchy.h"

namespace Halvoran::UI {

void ModalWindow::ExecuteShow(std::shared_ptr<Internal::ShowCallArgs> args) {
    // A show that interrupted this window's own hide keeps the count that hide still holds.
    Hierarchy* hierarchy = ParentHierarchy();
    if (hierarchy && !args->IsTerminated() && !args->CausedCallOverride) hierarchy->Lock(*this);
    FocusableWindow::ExecuteShow(std::move(args));
}

void ModalWindow::HideSuccessful(std::shared_ptr<Internal::HideCallArgs> args) {
    // Taken first: a pooled instance leaves its hierarchy while its hide completes.
    Hierarchy* hierarchy = ParentHierarchy();
    FocusableWindow::HideSuccessful(std::move(args));
    if (hierarchy) hierarchy->Unlock(*this);
}

void ModalWindow::Enable(std::shared_ptr<Internal::EnableCallArgs> args) {
    if (Hierarchy* hierarchy = ParentHierarchy()) {
        if (hierarchy->CurrentFocusedWindow().get() == static_cast<IFocusable*>(this)) {
            args->OverrideHierarchyLock = true;
        } else {
            LogElementEvent("Modal enable terminated, because it's not a top window in the focus queue'");
            args->Terminate();
        }
    }
    FocusableWindow::Enable(std::move(args));
}

}  // namespace Halvoran::UI
