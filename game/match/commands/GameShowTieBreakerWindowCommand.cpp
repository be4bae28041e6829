/*
 * Shows the tie-break window and ends when it begins to hide. The constructor fetches the window,
 * PerformCommand subscribes and shows it, and Done drops the subscription and ends the command.
 */
#include "game/match/commands/GameShowTieBreakerWindowCommand.h"

#include "framework/facade/ui/IUIService.h"
#include "framework/logging/Log.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/match/hud/TieBreakerWindow.h"
#include "game/ui/UIExtensions.h"

namespace Game {

GameShowTieBreakerWindowCommand::GameShowTieBreakerWindowCommand(Dalvo::IEventBus* bus,
                                                                 Dalvo::IDIContainer* diContainer,
                                                                 Dalvo::DIContext diContext)
    : MatchCommand(bus, diContainer, diContext), userSaveData_(FromMatch<Services::UserSaveDataService>()) {
    if (const auto ui = FromMatch<Halvoran::UI::IUIService>()) window_ = UIExtensions::GetOrLoadWindow<TieBreakerWindow>(*ui);
}

void GameShowTieBreakerWindowCommand::Done() {
    if (IsFinished()) return;
    willHide_.Reset();
    FinishCommand();
    MakeReady();
}

void GameShowTieBreakerWindowCommand::PerformCommand() {
    if (!window_) {
        Halvoran::Log::Error(MissingWindowMessage);
        Done();
        return;
    }
    const auto& seen = userSaveData_ ? userSaveData_->SeenTieBreakerPopup : nullptr;
    // Subscribed before Show, so a hide that begins during Show is not missed.
    willHide_ = window_->WillHide().Subscribe([this] { Done(); });
    // The flag is read before it is set below: unseen passes true, seen passes false. Without save
    // data it is true each time.
    window_->Show(!(seen && seen->Value()));
    if (seen) seen->SetValue(true);
}

}  // namespace Game
