#include "framework/framehost/WaitForWindow.h"

#include "framework/Core.h"
#include "framework/facade/ui/IUIService.h"

namespace Halvoran::Engine {

namespace {

std::shared_ptr<UI::IWindow> FindWindow(std::string_view windowKey) {
    auto ui = Core::UI();
    return ui ? ui->GetWindow(windowKey) : nullptr;
}

}  // namespace

WaitForWindow::WaitForWindow(const std::shared_ptr<UI::IWindow>& window, Goal goal) : window_(window), goal_(goal) {
    Begin();
}

WaitForWindow::WaitForWindow(std::string_view windowKey, Goal goal) : window_(FindWindow(windowKey)), goal_(goal) {
    Begin();
}

void WaitForWindow::Begin() {
    auto window = window_.lock();
    if (!window) return;
    if (goal_ == Goal::Show)
        window->Show();
    else
        window->Hide();
}

bool WaitForWindow::KeepWaiting() {
    auto window = window_.lock();
    if (!window) return false;
    if (goal_ == Goal::Show)
        return !window->IsVisible() && (window->IsShowing() || window->IsRegisteredInShowQueue());
    return !window->IsHidden() && (window->IsHiding() || window->IsRegisteredInHideQueue());
}

}  // namespace Halvoran::Engine
