#include "game/flow/starters/MatchmakingCancelHandlerSystem.h"

#include "backend/matchmaking/IMatchmakingService.h"
#include "game/flow/starters/MatchmakingLobbyReturn.h"
#include "game/match/matchmaking/CommunicationService.h"

namespace Game {

MatchmakingCancelHandlerSystem::MatchmakingCancelHandlerSystem(Dalvo::IEventBus* bus,
                                                               Dalvo::IDIContainer* container)
    : ReactiveSystem(bus), diContainer_(container) {}

void MatchmakingCancelHandlerSystem::Initialize() {
    if (!diContainer_) return;
    matchmakingService_ = diContainer_->GetReference<Halvoran::GameBackend::IMatchmakingService>();
    communicationService_ = diContainer_->GetReference<CommunicationService>();
}

void MatchmakingCancelHandlerSystem::Execute(Events& events) {
    for (const auto& cancelEvent : events) {
        CancelSearch(*cancelEvent);
        if (cancelEvent->ShowErrorPopup) ShowErrorPopup();
        cancelEvent->IsDestroyed = true;
    }
}

void MatchmakingCancelHandlerSystem::CancelSearch(const MatchmakingCancelEvent&) {
    // During a request for a computer-played opponent the backend answers once that request's
    // answer is in; the request itself then fails as cancelled.
    if (matchmakingService_)
        matchmakingService_->CancelMatchmakingRequest(
            lifetime_.Guard([this](bool success, const std::string& errorMsg) { CancelCallback(success, errorMsg); }));
}

void MatchmakingCancelHandlerSystem::CancelCallback(bool success, const std::string&) {
    // A refused cancel leaves the search running: its answer starts the match.
    if (!success || !diContainer_) return;
    if (communicationService_) communicationService_->OnMatchmakingCancelSuccess();
    MatchmakingLobbyReturn::ReturnToLobby(*diContainer_);
}

void MatchmakingCancelHandlerSystem::ShowErrorPopup() {
    if (diContainer_) MatchmakingLobbyReturn::ShowCantConnectDialog(*diContainer_);
}

}  // namespace Game
