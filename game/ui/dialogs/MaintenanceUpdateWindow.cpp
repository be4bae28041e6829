/*
 * Shows one window in either of two forms, forced update or maintenance, and wires a button for
 * each: one opens the store page, the other quits. The view decides which of the two buttons is
 * visible.
 */
#include "game/ui/dialogs/MaintenanceUpdateWindow.h"

#include <string>

#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"

namespace Game {

namespace {

// A missing object or one without a Button component gives an empty subscription, so the window
// still initializes without that button.
Halvoran::ScopedSubscription OnClick(const ::Engine::Ref<::Engine::GameObject>& object, std::function<void()> handler) {
    if (!object) return {};
    const auto button = object->GetComponent<::Engine::UI::Button>();
    if (!button) return {};
    return button->OnClick().Subscribe(std::move(handler));
}

}  // namespace

void MaintenanceUpdateWindow::ShowUpdate() {
    // The view is prepared on every show, since the same window may have shown the maintenance
    // form before.
    Show();
    view.PrepareUpdateView();
}

void MaintenanceUpdateWindow::ShowMaintenance() {
    Show();
    view.PrepareMaintenanceView();
}

void MaintenanceUpdateWindow::OnUpdateButton() {
    ::Engine::Runtime::OpenURL(std::string(StorePageUrlPrefix) + ::Engine::Runtime::Identifier());
}

void MaintenanceUpdateWindow::OnExitButton() { ::Engine::Runtime::Quit(); }

void MaintenanceUpdateWindow::Initialize() {
    BaseModalWindow::Initialize();
    view.Initialize();
    updateClicked_ = OnClick(view.updateButton, [this] { OnUpdateButton(); });
    exitClicked_ = OnClick(view.maintenanceButton, [this] { OnExitButton(); });
}

void MaintenanceUpdateWindow::Deinitialize() {
    BaseModalWindow::Deinitialize();
    view.Deinitialize();
    // The handler captures this window, so its subscription ends here.
    updateClicked_.Reset();
    exitClicked_.Reset();
}

}  // namespace Game
