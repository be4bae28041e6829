#include "framework/framehost/WaitForWindow.h"

namespace Halvoran::Engine {

WaitForWindow::WaitForWindow(const std::shared_ptr<UI::IWindow>& window, Goal goal) : window_(window), goal_(goal) {
    Begin();
}

WaitForWindow::WaitForWindow(const std::shared_ptr<UI::IUIService>& ui, std::string_view windowKey, Goal goal)
    : window_(ui ? ui->GetWindow(windowKey) : nullptr), goal_(goal) {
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
