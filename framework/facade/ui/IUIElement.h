#pragma once

#include <cstdint>
#include <functional>

#include "base/Event.h"

namespace Halvoran::UI {

// An element of the window system that is shown and hidden, with or without its effect
// transition. The success callback runs once the element is fully shown or hidden, the failure
// callback when the show or hide is cancelled or refused; either may be empty, each runs at
// most once per call.
class IUIElement {
public:
    using Callback = std::function<void()>;

    virtual ~IUIElement() = default;

    virtual Event<>& Initialized() = 0;
    virtual Event<>& Deinitialized() = 0;
    virtual Event<>& Shown() = 0;
    virtual Event<>& Hidden() = 0;
    virtual Event<>& Enabled() = 0;
    virtual Event<>& Disabled() = 0;
    virtual Event<>& WillShow() = 0;
    virtual Event<>& WillHide() = 0;

    virtual bool IsEnabled() const = 0;
    virtual bool IsDisabled() const = 0;
    virtual bool IsShowing() const = 0;
    virtual bool IsHiding() const = 0;
    virtual bool IsVisible() const = 0;
    virtual bool IsHidden() const = 0;
    virtual bool IsInTransition() const = 0;
    // Whether the element waits in the window system's show or hide queue.
    virtual bool IsRegisteredInShowQueue() const = 0;
    virtual bool IsRegisteredInHideQueue() const = 0;
    // The element's rank in the hierarchy's focus stack and history: a window never lands
    // above one of a higher power.
    virtual std::int32_t HierarchyPower() const = 0;

    virtual void Show(Callback success, Callback failure) = 0;
    virtual void ShowWithoutTransition(Callback success, Callback failure) = 0;
    virtual void Hide(Callback success, Callback failure) = 0;
    virtual void HideWithoutTransition(Callback success, Callback failure) = 0;
    void Show() { Show(Callback{}, Callback{}); }
    void ShowWithoutTransition() { ShowWithoutTransition(Callback{}, Callback{}); }
    void Hide() { Hide(Callback{}, Callback{}); }
    void HideWithoutTransition() { HideWithoutTransition(Callback{}, Callback{}); }
    virtual void Enable() = 0;
    virtual void Disable() = 0;
};

}  // namespace Halvoran::UI
