#pragma once

#include <memory>
#include <string_view>

#include "framework/routines/WaitObjects.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/facade/ui/IWindow.h"

namespace Halvoran::Engine {

// Base of the window waits: starts showing or hiding a window (with its transition) and waits
// until it is visible or hidden, for as long as it is on its way there (showing or hiding) or
// queued to be. The window is given, or looked up by its key in the given window service (none:
// no window). The window system owns its windows, so a wait only watches one: a window that is
// gone, or was never found, ends the wait.
class WaitForWindow : public IWaitObject {
public:
    bool KeepWaiting() override;

protected:
    enum class Goal { Show, Hide };

    WaitForWindow(const std::shared_ptr<UI::IWindow>& window, Goal goal);
    WaitForWindow(const std::shared_ptr<UI::IUIService>& ui, std::string_view windowKey, Goal goal);

private:
    void Begin();

    std::weak_ptr<UI::IWindow> window_;
    Goal goal_;
};

class WaitForWindowShow : public WaitForWindow {
public:
    explicit WaitForWindowShow(const std::shared_ptr<UI::IWindow>& window) : WaitForWindow(window, Goal::Show) {}
    WaitForWindowShow(const std::shared_ptr<UI::IUIService>& ui, std::string_view windowKey)
        : WaitForWindow(ui, windowKey, Goal::Show) {}
};

class WaitForWindowHide : public WaitForWindow {
public:
    explicit WaitForWindowHide(const std::shared_ptr<UI::IWindow>& window) : WaitForWindow(window, Goal::Hide) {}
    WaitForWindowHide(const std::shared_ptr<UI::IUIService>& ui, std::string_view windowKey)
        : WaitForWindow(ui, windowKey, Goal::Hide) {}
};

}  // namespace Halvoran::Engine
