#include "ui/elements/UICallArgs.h"

#include <utility>

namespace Halvoran::UI::Internal {

void UICallArgs::Terminate() {
    if (wasTerminated_) return;
    wasTerminated_ = true;
    isTerminated_ = true;
    OnFailCallback();
}

// The list is taken out before it runs: a callback that reports the same call again (a fail
// callback that terminates its own record) finds it empty.
void UICallArgs::OnSuccessCallback() {
    if (!successCallback_.HasHandlers()) return;
    Event<> callbacks = std::exchange(successCallback_, Event<>{});
    callbacks.Invoke();
}

void UICallArgs::OnFailCallback() {
    if (!failCallback_.HasHandlers()) return;
    Event<> callbacks = std::exchange(failCallback_, Event<>{});
    callbacks.Invoke();
}

}  // namespace Halvoran::UI::Internal
