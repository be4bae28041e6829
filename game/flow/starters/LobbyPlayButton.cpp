/*
 * Turns a press in the lobby into one event on the bus. The token comparison decides only whether
 * an error line is logged: both of its branches end in StartGame, which settles the venue and
 * fires either the accuracy tutorial event or a matchmaking search. Services are looked up anew in
 * each call, and a missing one has a fallback, while the container and the bus are required and a
 * null one makes the press do nothing.
 */
#include "game/flow/starters/LobbyPlayButton.h"

#include <cstdint>

#include "backend/battlepass/IBattlePassService.h"
#include "backend/matchmaking/IMatchmakingService.h"
#include "base/text/Format.h"
#include "framework/logging/Log.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/data/services/UserSaveDataService.h"

namespace Game {

namespace {

constexpr int AccuracyTutorialVenue = 1;

}  // namespace

LobbyPlayButton::LobbyPlayButton(Dalvo::IDIContainer* diContainer, Dalvo::IEventBus* eventBus)
    : diContainer_(diContainer), eventBus_(eventBus) {}

void LobbyPlayButton::OnArenaSelectButton() {
    if (!diContainer_) return;
    const auto matchmaking = diContainer_->GetReference<Halvoran::GameBackend::IMatchmakingService>();
    const auto battlePass = diContainer_->GetReference<Halvoran::GameBackend::IBattlePassService>();
    const auto* venue = matchmaking ? matchmaking->GetCurrentVenue() : nullptr;
    // Only the first price in the list counts. No venue or an empty list gives a need of 0, which
    // a player holding 0 tokens meets; a first price of 3 against 2 held tokens goes on to the log
    // line.
    const std::int32_t needed = venue && !venue->tokensPerPlace.empty() ? venue->tokensPerPlace.front() : 0;
    const std::int32_t held = battlePass ? battlePass->BattlePassUserData().tokens : 0;
    if (held >= needed) {
        StartGame();
        return;
    }
    // The offer to restore the tokens by a video comes with the progression screens.
    Halvoran::Log::Error(Halvoran::Text::FormatWith(
        "LobbyPlayButton: {0} season-pass tokens of the {1} a match takes, and no offer to restore them; the "
        "match starts without them.",
        held, needed));
    PlayWithoutTokens();
}

void LobbyPlayButton::PlayWithoutTokens() { StartGame(); }

void LobbyPlayButton::StartGame() {
    if (!diContainer_ || !eventBus_) return;
    const auto gameplayConfigs = diContainer_->GetReference<GameplayConfigsProviderService>();
    const auto matchmaking = diContainer_->GetReference<Halvoran::GameBackend::IMatchmakingService>();
    const auto tutorial = diContainer_->GetReference<Services::TutorialProgressionService>();
    const auto userSaveData = diContainer_->GetReference<Services::UserSaveDataService>();
    int venueId = 0;
    // A forced arena wins over the current venue, even if the matchmaking service has one. With
    // neither, the id stays 0.
    if (gameplayConfigs && gameplayConfigs->forceArena)
        venueId = gameplayConfigs->forcedArena;
    else if (const auto* current = matchmaking ? matchmaking->GetCurrentVenue() : nullptr)
        venueId = current->venueId;

    // The venue, the required flag and an unfinished progress record must all agree. A null
    // progress record falls through to the ordinary search.
    if (venueId == AccuracyTutorialVenue && tutorial && tutorial->IsAccuracyTutorialRequired()) {
        const auto progress = tutorial->GetTutorialProgress(Services::TutorialProgressionService::AccuracyScenarioId);
        if (progress && !progress->IsCompleted) {
            eventBus_->Fire<AccuracyTutorialMatchStartEvent>();
            // Leaving here keeps one press from firing a search as well as the tutorial.
            return;
        }
    }
    auto search = std::make_shared<MatchmakingStartEvent>();
    search->gameMode = GameModeNames::Standard;
    search->VenueId = venueId;
    search->PlayByAds = false;
    search->IsFirstMatch = userSaveData && userSaveData->GetAllMatches() == 0;
    eventBus_->Fire(search);
}

}  // namespace Game
