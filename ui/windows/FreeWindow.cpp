/*
 * Overwrites unfocusAtStart on each hide, so ExecuteHide gives up focus, not HideSuccessful.
 */
#include "ui/windows/FreeWindow.h"

#include <utility>

namespace Halvoran::UI {

void FreeWindow::Hide(std::shared_ptr<Internal::HideCallArgs> args) {
    args->unfocusAtStart = true;
    FocusableWindow::Hide(std::move(args));
}

}  // namespace Halvoran::UI
