#pragma once

#include "base/Event.h"
#include "framework/facade/ui/IWindow.h"

namespace Halvoran::UI {

// A window that takes part in the hierarchy's focus stack. Only the hierarchy calls Focus and
// Unfocus: it decides which window is on top.
class IFocusable : public virtual IWindow {
public:
    virtual Event<>& Focused() = 0;
    virtual Event<>& Unfocused() = 0;
    virtual bool IsFocused() const = 0;
    virtual void Focus() = 0;
    virtual void Unfocus() = 0;
};

}  // namespace Halvoran::UI
