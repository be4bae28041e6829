/*
 * Brings the interface back to the lobby when a search ends without a match. One function resets
 * the search screen, the menu page and the bottom bar; the other opens the connection message, and
 * neither calls the other. Both look up what they need in the container at each call and keep no
 * state. The page switch does not depend on the UI service, while the bottom bar needs the UI, the
 * save data and the tutorial config together.
 */
#include "game/flow/starters/MatchmakingLobbyReturn.h"

#include <memory>

#include "framework/facade/localization/ILocalizationService.h"
#include "framework/facade/localization/LocalizedText.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/facade/ui/MessageDialogContent.h"
#include "framework/logging/Log.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/match/matchmaking/OpponentDrawWindow.h"
#include "game/ui/UIExtensions.h"
#include "game/ui/dialogs/CustomMessageDialogWindow.h"
#include "game/ui/pages/MenuPagesService.h"

namespace Game::MatchmakingLobbyReturn {

namespace {

// The lobby's bottom bar, known by its key until the lobby's own windows come.
constexpr const char* MenuBottomHudKey = "MenuBottomHud";
// These three are localization keys, not display text. The title and button keys are handed to
// LocalizedText as they are, while the message key is looked up first.
constexpr const char* CantConnectTitleKey = "cantConnect";
constexpr const char* NoInternetTextKey = "noInternetPopup";
constexpr const char* OkButtonKey = "okText";

}  // namespace

void ReturnToLobby(Dalvo::IDIContainer& container) {
    const auto ui = container.GetReference<Halvoran::UI::IUIService>();
    if (ui)
        if (const auto screen = UIExtensions::GetOrLoadWindow<OpponentDrawWindow>(*ui)) screen->Hide();
    if (const auto pages = container.GetReference<MenuPagesService>()) {
        // Through another page, so that the main page comes back as a fresh switch and not as
        // the page that is current already.
        pages->SetPage(MenuPagesService::InventoryWindowKey);
        pages->SetPage(MenuPagesService::MainWindowKey);
    }
    const auto userSaveData = container.GetReference<Services::UserSaveDataService>();
    const auto tutorial = container.GetReference<Services::TutorialProgressionService>();
    // The bar comes last and is optional: if something is missing here, the screen and page steps
    // above have already been done.
    if (!ui || !userSaveData || !tutorial || !tutorial->Config()) return;
    // The total has to reach the threshold: if 3 matches are required, 2 played end here and 3
    // show the bar.
    if (userSaveData->PlayedMatchesInTotal() < tutorial->Config()->MatchesRequiredForMenuHuds) return;
    if (const auto bottomHud = UIExtensions::GetOrLoadWindow(*ui, MenuBottomHudKey)) bottomHud->Show();
}

void ShowCantConnectDialog(Dalvo::IDIContainer& container) {
    const auto ui = container.GetReference<Halvoran::UI::IUIService>();
    const auto dialog = ui ? UIExtensions::GetOrLoadWindow<CustomMessageDialogWindow>(*ui) : nullptr;
    // A missing UI service and a window that did not load both arrive here as null.
    if (!dialog) {
        Halvoran::Log::Error("MatchmakingLobbyReturn: no message dialog can say that the server cannot be reached.");
        return;
    }
    // This service is optional. Without it the message shows its key, and the dialog still opens.
    const auto localization = container.GetReference<Halvoran::Localization::ILocalizationService>();
    CustomMessageDialogWindow::MessageDialogContent content;
    content.titleContent = std::make_shared<Halvoran::Localization::LocalizedText>(CantConnectTitleKey);
    // The message goes in as the active language's text, not as a key.
    content.textContent = std::make_shared<Halvoran::Localization::LocalizedText>(
        localization ? localization->GetString(NoInternetTextKey) : std::string(NoInternetTextKey), false);
    content.buttonsContent = {std::make_shared<Halvoran::Localization::LocalizedText>(OkButtonKey)};
    // The callback does nothing, so closing the dialog sets off no further step. A caller that
    // also wants the lobby back calls ReturnToLobby itself.
    dialog->Show(content, [](std::int32_t) {});
}

}  // namespace Game::MatchmakingLobbyReturn
