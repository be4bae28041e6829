#pragma once

#include <utility>
#include <vector>

#include "base/Event.h"
#include "game/ui/BaseModalWindow.h"
#include "game/ui/GameWindowEnvironment.h"
#include "game/ui/dialogs/ExitAppWindowView.h"

namespace Game {

// Asks whether to leave the game when the back key reaches the menu with nothing else to close.
// Its template's buttons are found by the object names below and wired at initialization.
class ExitAppWindow : public BaseModalWindow<ExitAppWindowView> {
public:
    static constexpr const char* CloseButtonName = "CloseButton";
    static constexpr const char* ExitButtonName = "ExitButton";
    static constexpr const char* CancelButtonName = "CancelButton";

    explicit ExitAppWindow(GameWindowEnvironment environment) : environment_(std::move(environment)) {}

    // Hides the window.
    void OnCloseButton();
    // Quits the application.
    void OnExitButton();
    // A back request, which hides the focused window: normally this one.
    void OnCancelButton();

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    GameWindowEnvironment environment_;
    std::vector<Halvoran::ScopedSubscription> buttonClicks_;
};

}  // namespace Game
