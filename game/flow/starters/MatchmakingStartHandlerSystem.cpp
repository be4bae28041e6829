/*
 * Carries a ranked search from its start event to the request that starts the match. The search
 * settles venue, fee and prize, shows the waiting screen, registers a partly filled start record
 * and asks the matchmaking service for an opponent. The answer comes through a callback that fills
 * in the players, directly for a bot or after a profile fetch for a person, and then fires the
 * start. startData_ links the request to its answer. Missing venue data and failed answers go
 * through MatchmakingFailed, which returns the player to the lobby unless a confirmed cancel has
 * done so.
 */
#include "game/flow/starters/MatchmakingStartHandlerSystem.h"

#include <algorithm>
#include <utility>

#include "backend/battlepass/IBattlePassService.h"
#include "backend/inventory/IInventoryService.h"
#include "backend/matchmaking/IMatchmakingService.h"
#include "backend/matchmaking/PlayFabMatchmakingService.h"
#include "backend/userdata/IPlayerProfileService.h"
#include "backend/userdata/IUserDataService.h"
#include "base/text/Format.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/logging/Log.h"
#include "game/data/ai/AiConfigsProviderService.h"
#include "game/data/modes/GameModesConfigProviderService.h"
#include "game/data/project/ProjectSessionData.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/flow/starters/MatchStartRecords.h"
#include "game/flow/starters/MatchmakingLobbyReturn.h"
#include "game/match/matchmaking/CommunicationService.h"
#include "game/match/matchmaking/OpponentDrawWindow.h"
#include "game/services/avatars/AvatarsService.h"
#include "game/services/equipment/ComponentsService.h"
#include "game/ui/UIExtensions.h"
#include "services/analytics/AnalyticsEventsWrapper.h"

namespace Game {

using Halvoran::GameBackend::InventoryUserData;
using Halvoran::GameBackend::MatchData;
using Halvoran::GameBackend::MatchUserData;
using Halvoran::GameBackend::PlayerProfileFullData;

MatchmakingStartHandlerSystem::MatchmakingStartHandlerSystem(Dalvo::IEventBus* bus,
                                                             Dalvo::IDIContainer* container)
    : ReactiveSystem(bus), diContainer_(container) {}

// Has to run before the first event, since the services are fetched once here and kept. The UI
// service is the exception: it is looked up at each search.
void MatchmakingStartHandlerSystem::Initialize() {
    if (!diContainer_) return;
    sessionData_ = diContainer_->GetReference<ProjectSessionData>();
    communicationService_ = diContainer_->GetReference<CommunicationService>();
    gameModesService_ = diContainer_->GetReference<GameModesConfigProviderService>();
    userSaveDataService_ = diContainer_->GetReference<Services::UserSaveDataService>();
    matchmakingService_ = diContainer_->GetReference<Halvoran::GameBackend::IMatchmakingService>();
    aiConfigsProviderService_ = diContainer_->GetReference<AiConfigsProviderService>();
    battlePassService_ = diContainer_->GetReference<Halvoran::GameBackend::IBattlePassService>();
    userDataService_ = diContainer_->GetReference<Halvoran::GameBackend::IUserDataService>();
    inventoryService_ = diContainer_->GetReference<Halvoran::GameBackend::IInventoryService>();
    playerProfileService_ = diContainer_->GetReference<Halvoran::GameBackend::IPlayerProfileService>();
    avatarsService_ = diContainer_->GetReference<AvatarsService>();
    componentsService_ = diContainer_->GetReference<ComponentsService>();
    analytics_ = diContainer_->GetReference<AnalyticsEventsWrapper>();
}

void MatchmakingStartHandlerSystem::Execute(Events& events) {
    for (const auto& startEvent : events) {
        ProcessMatchmakingStart(*startEvent);
        startEvent->IsDestroyed = true;
    }
}

void MatchmakingStartHandlerSystem::ProcessMatchmakingStart(const MatchmakingStartEvent& startEvent) {
    if (!startEvent.IsFirstMatch) SearchStandardGameMode(startEvent);
}

void MatchmakingStartHandlerSystem::SearchStandardGameMode(const MatchmakingStartEvent& startEvent) {
    if (!diContainer_) return;
    const GameMode* gameMode = gameModesService_ ? gameModesService_->GetGameMode(GameModeNames::Standard) : nullptr;
    // An empty stake list has to stop the search here, because the venue limit below is the stake
    // count minus one.
    if (!gameMode || gameMode->Stakes.empty()) {
        Halvoran::Log::Error("MatchmakingStartHandlerSystem: the Standard mode has no stake; no search starts.");
        return;
    }
    // Venue ids are held to the range of stake positions: with 4 stakes, venue 6 becomes 3. From
    // here on the limited id is used, for the throw plan, the venue data, the session and the
    // request alike.
    const int venueId = std::min(startEvent.VenueId, static_cast<int>(gameMode->Stakes.size()) - 1);
    auto aiForcedThrows =
        MatchStartRecords::ForcedThrows(userSaveDataService_.get(), aiConfigsProviderService_.get(), venueId);

    // A missing matchmaking service gives null too, so the check below covers both cases. Past it,
    // matchmakingService_ is known to be set.
    const auto* venue = matchmakingService_ ? matchmakingService_->GetVenueData(venueId) : nullptr;
    if (!venue) {
        // Without the venue there is no fee, prize or wait to show: the player hears that the
        // server cannot be reached, as after a failed search.
        Halvoran::Log::Error(Halvoran::Text::FormatWith(
            "MatchmakingStartHandlerSystem: there is no venue data for venue {0}; no search starts.", venueId));
        MatchmakingFailed(Halvoran::Text::FormatWith("No venue data for venue {0}", venueId));
        return;
    }
    // The whole "or" is the condition of the choice, so a match played by ads costs 0 and an
    // ordinary one the venue's fee.
    const int entryFee = startEvent.PlayByAds || startEvent.IsFirstMatch ? 0 : venue->entryFee;
    const int coinsReward = MatchStartRecords::CoinsReward(*venue, battlePassService_.get());
    if (sessionData_) {
        // The session holds the figures of the venue asked for while the search runs;
        // StartStandard later writes the venue id from the answer over this one.
        sessionData_->CoinsReward = coinsReward;
        sessionData_->EntryFee = entryFee;
        sessionData_->VenueId = venueId;
    }

    const auto ui = diContainer_->GetReference<Halvoran::UI::IUIService>();
    // The screen is optional, and the search goes on without it. The venue's wait time is passed
    // only to the screen; no timer is started here.
    if (const auto screen = ui ? UIExtensions::GetOrLoadWindow<OpponentDrawWindow>(*ui) : nullptr)
        screen->Show(venueId, false, false, false, startEvent.IsFirstMatch, static_cast<float>(venue->maxWaitTime));

    // A throw plan makes the player start even if the mode does not ask for it. This has to be
    // worked out before the next statement, which moves the plan away and leaves the pointer null.
    const bool forcePlayerStart = gameMode->ForcePlayerStart || aiForcedThrows != nullptr;
    StartMultiplayer(*gameMode, venueId, forcePlayerStart, std::move(aiForcedThrows));
}

// Uses the container and the matchmaking service without testing them, so it may be called only
// after SearchStandardGameMode has checked both. The arenaId it receives is the limited venue id,
// and it goes into the record and the request as such.
void MatchmakingStartHandlerSystem::StartMultiplayer(const GameMode& gameMode, int arenaId, bool forcePlayerStart,
                                                     std::shared_ptr<AiForcedThrows> aiForcedThrows) {
    const std::string queueType = GameModeNamesName(gameMode.GameModeName);
    auto startData = std::make_shared<::Game::GameplayPlayersStartData>();
    startData->ArenaId = arenaId;
    startData->forcePlayerStart = forcePlayerStart;
    startData->aiForcedThrows = std::move(aiForcedThrows);
    // The record is stored and registered before the request is made, so even an answer that
    // arrives during the request call finds it.
    startData_ = startData;
    MatchStartRecords::Register(*diContainer_, startData);
    // The backend still chooses the opponent, its trophies and the venue and arena played.
    matchmakingService_->MatchmakingBotRequest(
        arenaId, queueType,
        lifetime_.Guard([this](bool success, const MatchData& matchData) { OnMatchmakingResponse(success, matchData); }));
}

void MatchmakingStartHandlerSystem::OnMatchmakingResponse(bool success, const MatchData& matchData) {
    if (success) {
        FillPlayersMatchUserData(matchData);
        return;
    }
    // An answer without an error text gets NoErrorData in its place before the reason reaches
    // analytics and the log.
    MatchmakingFailed(matchData.error.empty() ? std::string(NoErrorData) : matchData.error);
}

// Relies on a container that is not null. Both ways in, the missing venue and the failed answer,
// lie behind the container check in SearchStandardGameMode.
void MatchmakingStartHandlerSystem::MatchmakingFailed(const std::string& error) {
    // Sent ahead of the cancel check, so a search the player cancelled is reported as well.
    if (analytics_) analytics_->MatchmakingFailed("Failed: " + error);
    // A cancel the backend confirmed has taken the player back to the lobby already.
    if (error == Halvoran::GameBackend::PlayFabMatchmakingService::CancelledByUserMessage) return;
    Halvoran::Log::Error("MatchmakingStartHandlerSystem: the search for an opponent failed (" + error +
                         "); back to the lobby.");
    // The screen itself offers no way back once its cancel has nothing left to cancel.
    MatchmakingLobbyReturn::ShowCantConnectDialog(*diContainer_);
    MatchmakingLobbyReturn::ReturnToLobby(*diContainer_);
}

void MatchmakingStartHandlerSystem::FillPlayersMatchUserData(const MatchData& matchData) {
    // The local pointer ties the work below to this search's record. A profile callback that holds
    // it goes on filling the same record even if a newer search has replaced startData_.
    const auto startData = startData_;
    if (!startData) return;
    const std::string ownId = userDataService_ ? userDataService_->GetUserData().id : std::string();
    startData->matchData = std::make_shared<MatchData>(matchData);
    // Every entry is walked, also after the start was fired for the opponent: the start record is
    // complete before the next pass's systems read it.
    for (const MatchUserData& entry : matchData.players) {
        // The id tells the two sides apart: an entry with the player's own id fills the player's
        // side, and another id fills the opponent's.
        if (entry.id == ownId) {
            startData->playerData->userData = std::make_shared<MatchUserData>(entry);
            startData->playerData->inventoryData = inventoryService_ ? inventoryService_->InventoryUserData() : nullptr;
            continue;
        }
        // The entry is copied because a bot's avatar is changed below, and the answer itself is
        // const. The record shares this copy, so the new avatar shows up in it although the
        // pointer is assigned first.
        auto opponent = std::make_shared<MatchUserData>(entry);
        startData->opponentData->userData = opponent;
        // A bot has no profile to fetch, so avatar and equipment are drawn here. Without the
        // avatar service it keeps the avatar from the answer; without the components service its
        // inventory is left untouched.
        if (entry.isBot) {
            startData->opponentData->isAI = true;
            if (avatarsService_) opponent->avatarId = avatarsService_->GetRandomAvatarIdByGender(entry.isFemaleAvatar);
            if (componentsService_)
                startData->opponentData->inventoryData = std::make_shared<InventoryUserData>(
                    componentsService_->GetRandomizedInventoryUserData(matchData.matchVenueId));
            OnOpponentReady(startData, matchData);
            continue;
        }
        // A real player's record: the equipment comes with the profile. One that cannot be fetched
        // plays with the venue's randomized equipment rather than leaving the search hanging.
        auto onProfile = [this, startData, matchData](bool fetched, const PlayerProfileFullData* profile,
                                                      const std::string&) {
            // This may run after FillPlayersMatchUserData has returned, which is why the record
            // pointer and the match data are captured by value. A fetch that reports success but
            // brings no profile counts as failed.
            if (fetched && profile) {
                startData->opponentData->inventoryData = profile->InventoryUserData;
            } else {
                Halvoran::Log::Error(ProfileFetchFailedError);
                if (componentsService_)
                    startData->opponentData->inventoryData = std::make_shared<InventoryUserData>(
                        componentsService_->GetRandomizedInventoryUserData(matchData.matchVenueId));
            }
            // Called on either outcome, since this is the step that fires the start for a real
            // opponent.
            OnOpponentReady(startData, matchData);
        };
        // Just one of the two branches uses the callback, so moving it into the request leaves
        // nothing behind that is still needed. Without the service it is called directly as a
        // failed fetch and takes the randomized equipment.
        if (playerProfileService_)
            playerProfileService_->GetPlayerProfileFullData(entry.id, lifetime_.Guard(std::move(onProfile)));
        else
            onProfile(false, nullptr, "no player-profile module");
    }
}

void MatchmakingStartHandlerSystem::OnOpponentReady(const std::shared_ptr<::Game::GameplayPlayersStartData>& startData,
                                                    const MatchData& matchData) {
    // The connection is reported before the start request is fired, for bots and real players
    // alike.
    if (communicationService_) communicationService_->OnConnectionEstablished();
    StartStandard(*startData, matchData);
}

void MatchmakingStartHandlerSystem::StartStandard(const ::Game::GameplayPlayersStartData& startData,
                                                  const MatchData& matchData) {
    // The backend's venue replaces the one asked for.
    if (sessionData_) sessionData_->VenueId = matchData.matchVenueId;
    // The mode is looked up again because the search kept its pointer only in a local variable,
    // and the answer may come much later.
    const GameMode* gameMode = gameModesService_ ? gameModesService_->GetGameMode(GameModeNames::Standard) : nullptr;
    if (!gameMode) return;
    // The arena id from the answer is used as a stake position. FireStandardStart brings it into
    // range, so with 5 stakes an id of 7 plays stake 4, and it takes that stake's first arena. It
    // also copes with a null bus by firing nothing.
    MatchStartRecords::FireStandardStart(eventBus, *gameMode, matchData.matchArenaId, startData,
                                         "MatchmakingStartHandlerSystem");
}

}  // namespace Game
