/*
 * Passes the loader's reports to the view and adds the version and player id from the backend,
 * which is looked up again at each report, so one that becomes available later is still picked up.
 */
#include "game/ui/dialogs/LoadingWindow.h"

#include <memory>

#include "backend/IBackendService.h"

namespace Game {

void LoadingWindow::UpdateView(float value, const std::string& localeKey, const std::string& param1,
                               const std::string& param2) {
    view.UpdateView(value, localeKey, param1, param2);
    // Without a backend client the version and the player stay unknown.
    const auto backend = AskFor(environment_.backend);
    if (!backend) return;
    const std::string playerId = backend->PlayerId();
    if (backend->IsReady() || !playerId.empty()) {
        view.UpdateGameVersion();
        view.UpdatePlayerID(playerId);
    }
}

void LoadingWindow::OnWillShow() {
    BaseModalWindow::OnWillShow();
    view.OnWillShow();
}

void LoadingWindow::Initialize() {
    BaseModalWindow::Initialize();
    // Must be set before the window is shown, because the view's OnWillShow already draws a tip
    // from it.
    view.uiExtensionService = AskFor(environment_.uiExtensionService);
    view.Initialize();
}

void LoadingWindow::Deinitialize() {
    BaseModalWindow::Deinitialize();
    view.Deinitialize();
}

}  // namespace Game
