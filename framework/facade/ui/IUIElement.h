#pragma once

#include <functional>

namespace Halvoran::UI {

// An element of the window system that is shown and hidden, with or without its effect
// transition. The success callback runs once the element is fully shown or hidden, the failure
// callback when the show or hide is cancelled; either may be empty.
class IUIElement {
public:
    using Callback = std::function<void()>;

    virtual ~IUIElement() = default;

    virtual void Show(Callback success, Callback failure) = 0;
    virtual void Hide(Callback success, Callback failure) = 0;
    virtual void ShowWithoutTransition(Callback success, Callback failure) = 0;
    virtual void HideWithoutTransition(Callback success, Callback failure) = 0;
    void Show() { Show({}, {}); }
    void Hide() { Hide({}, {}); }
    void ShowWithoutTransition() { ShowWithoutTransition({}, {}); }
    void HideWithoutTransition() { HideWithoutTransition({}, {}); }

    virtual bool IsVisible() const = 0;
    virtual bool IsHidden() const = 0;
    virtual bool IsShowing() const = 0;
    virtual bool IsHiding() const = 0;
    // Whether the element waits in the window system's show or hide queue.
    virtual bool IsRegisteredInShowQueue() const = 0;
    virtual bool IsRegisteredInHideQueue() const = 0;
};

}  // namespace Halvoran::UI
