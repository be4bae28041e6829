#pragma once

#include "base/Event.h"
#include "game/ui/BaseModalWindow.h"
#include "game/ui/dialogs/MaintenanceUpdateWindowView.h"

namespace Game {

// Stops the game when the installed version is too old or the backend is under maintenance;
// it is left only through its buttons.
class MaintenanceUpdateWindow : public BaseModalWindow<MaintenanceUpdateWindowView> {
public:
    // The store page of the game is this followed by the application's package identifier.
    static constexpr const char* StorePageUrlPrefix = "market://details?id=";

    void ShowUpdate();
    void ShowMaintenance();
    // Opens the game's store page.
    void OnUpdateButton();
    // Quits the application.
    void OnExitButton();

protected:
    // The update button opens the store, the maintenance button leaves the game.
    void Initialize() override;
    void Deinitialize() override;

private:
    Halvoran::ScopedSubscription updateClicked_;
    Halvoran::ScopedSubscription exitClicked_;
};

}  // namespace Game
