/*
 * Turns a matchmaking request flagged as the first match into a running Standard match. The
 * request's venue gives the reward and any forced throws, which go into the session data and a new
 * start record; the record is registered, the start event is fired, and only then is a bot
 * opponent asked for. The answer, good or bad, fills that same record and clears its waiting flag,
 * which lets the loading go on. The record is thus shared between this system, the container and
 * the pending callback, and is changed after the match has begun to load.
 */
#include "game/flow/starters/FirstMatchStartHandlerSystem.h"

#include <utility>

#include "backend/battlepass/IBattlePassService.h"
#include "backend/inventory/IInventoryService.h"
#include "backend/matchmaking/IMatchmakingService.h"
#include "backend/userdata/IUserDataService.h"
#include "base/text/Format.h"
#include "framework/logging/Log.h"
#include "game/data/ai/AiConfigsProviderService.h"
#include "game/data/modes/GameModesConfigProviderService.h"
#include "game/data/project/ProjectSessionData.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/flow/starters/MatchStartRecords.h"
#include "game/match/matchmaking/CommunicationService.h"
#include "game/services/avatars/AvatarsService.h"
#include "game/services/equipment/ComponentsService.h"

namespace Game {

using Halvoran::GameBackend::InventoryUserData;
using Halvoran::GameBackend::MatchData;
using Halvoran::GameBackend::MatchUserData;

FirstMatchStartHandlerSystem::FirstMatchStartHandlerSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* container)
    : ReactiveSystem(bus), diContainer_(container) {}

void FirstMatchStartHandlerSystem::Initialize() {
    // Without a container every reference stays null, and SearchStandardGameMode returns before it
    // uses them. With one, a service may still be absent, so each use below checks for null or
    // passes the raw pointer on to MatchStartRecords.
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
    avatarsService_ = diContainer_->GetReference<AvatarsService>();
    componentsService_ = diContainer_->GetReference<ComponentsService>();
}

void FirstMatchStartHandlerSystem::Execute(Events& events) {
    for (const auto& startEvent : events) ProcessMatchmakingStart(*startEvent);
}

void FirstMatchStartHandlerSystem::ProcessMatchmakingStart(const MatchmakingStartEvent& startEvent) {
    if (startEvent.IsFirstMatch) SearchStandardGameMode(startEvent);
}

void FirstMatchStartHandlerSystem::SearchStandardGameMode(const MatchmakingStartEvent& startEvent) {
    if (!diContainer_) return;
    // Checked before anything is written, so a missing mode leaves the session data and the
    // container untouched.
    const GameMode* gameMode = gameModesService_ ? gameModesService_->GetGameMode(GameModeNames::Standard) : nullptr;
    if (!gameMode) {
        Halvoran::Log::Error("FirstMatchStartHandlerSystem: the Standard mode is not configured; the first match can't start.");
        return;
    }
    // The lobby sends the player's current venue, which has a stake and venue data.
    const int venueId = startEvent.VenueId;
    auto aiForcedThrows =
        MatchStartRecords::ForcedThrows(userSaveDataService_.get(), aiConfigsProviderService_.get(), venueId);

    // Stays 0 when there is no matchmaking service or no data for the venue; the match is started
    // all the same.
    int coinsReward = 0;
    if (const auto* venue = matchmakingService_ ? matchmakingService_->GetVenueData(venueId) : nullptr)
        coinsReward = MatchStartRecords::CoinsReward(*venue, battlePassService_.get());
    else
        Halvoran::Log::Error(Halvoran::Text::FormatWith(
            "FirstMatchStartHandlerSystem: there is no venue data for venue {0}; the first match pays no coins.", venueId));
    // The first match is free.
    if (sessionData_) {
        // Written before StartMultiplayer, because StartStandard reads the venue back from the
        // session data.
        sessionData_->CoinsReward = coinsReward;
        sessionData_->EntryFee = 0;
        sessionData_->VenueId = venueId;
    }
    // Has to be worked out before the next line moves the throws away. Forced throws make the
    // player start even if the mode doesn't ask for it: throws present and ForcePlayerStart false
    // still give true.
    const bool forcePlayerStart = aiForcedThrows != nullptr || gameMode->ForcePlayerStart;
    StartMultiplayer(*gameMode, venueId, forcePlayerStart, std::move(aiForcedThrows));
}

void FirstMatchStartHandlerSystem::StartMultiplayer(const GameMode& gameMode, int arenaId, bool forcePlayerStart,
                                                    std::shared_ptr<AiForcedThrows> aiForcedThrows) {
    const std::string queueType = GameModeNamesName(gameMode.GameModeName);
    auto startData = std::make_shared<::Game::GameplayPlayersStartData>();
    startData->aiForcedThrows = std::move(aiForcedThrows);
    // The loading waits in its connection step until the answer (or the stand-by) is in.
    startData->shouldWaitForConnection = true;
    // The caller passes the venue id as the arena id, so for venue 3 both this field and the
    // session's VenueId hold 3. That is why StartStandard can fall back on it when there is no
    // session data.
    startData->ArenaId = arenaId;
    startData->forcePlayerStart = forcePlayerStart;
    startData->playerData->inventoryData = inventoryService_ ? inventoryService_->InventoryUserData() : nullptr;
    if (componentsService_)
        startData->opponentData->inventoryData =
            std::make_shared<InventoryUserData>(componentsService_->GetRandomizedInventoryUserData(0));
    startData->opponentData->isAI = true;
    // Must be set before StartStandard, which fires nothing while this is null.
    startData_ = startData;
    MatchStartRecords::Register(*diContainer_, startData);

    // The way into the match begins before the opponent is asked for: even a very fast answer
    // finds the record registered.
    StartStandard();
    // The callback holds its own reference to the record. If another first match replaces
    // startData_ in the meantime, a late answer still goes to the record it was requested for.
    auto onAnswer = [this, startData](bool success, const MatchData& matchData) {
        OnMatchmakingResponse(startData, success, matchData);
    };
    if (matchmakingService_)
        matchmakingService_->MatchmakingBotRequest(arenaId, queueType, lifetime_.Guard(std::move(onAnswer)));
    else
        onAnswer(false, MatchData::Failure("no matchmaking module"));
}

void FirstMatchStartHandlerSystem::StartStandard() {
    const GameMode* gameMode = gameModesService_ ? gameModesService_->GetGameMode(GameModeNames::Standard) : nullptr;
    if (!gameMode || !startData_) return;
    const int venueId = sessionData_ ? sessionData_->VenueId : startData_->ArenaId;
    MatchStartRecords::FireStandardStart(eventBus, *gameMode, venueId, *startData_, "FirstMatchStartHandlerSystem");
}

void FirstMatchStartHandlerSystem::OnMatchmakingResponse(const std::shared_ptr<::Game::GameplayPlayersStartData>& startData,
                                                         bool success, const MatchData& matchData) {
    if (success)
        MatchmakingSucceeded(*startData, matchData);
    else
        MatchmakingFailed(*startData, matchData.error.empty() ? std::string(NoErrorData) : matchData.error);
}

void FirstMatchStartHandlerSystem::MatchmakingSucceeded(::Game::GameplayPlayersStartData& startData,
                                                        const MatchData& matchData) {
    // The users' data is filled in before the flag is cleared, so the loading doesn't go on with a
    // half-filled record.
    FillPlayersMatchUserData(startData, matchData);
    if (communicationService_) communicationService_->OnConnectionEstablished();
    startData.shouldWaitForConnection = false;
}

void FirstMatchStartHandlerSystem::FillPlayersMatchUserData(::Game::GameplayPlayersStartData& startData,
                                                            const MatchData& matchData) {
    const std::string ownId = userDataService_ ? userDataService_->GetUserData().id : std::string();
    startData.matchData = std::make_shared<MatchData>(matchData);
    // The equipment chosen with the record stays on both sides, and the first match is always
    // played against the computer, whoever the answer names.
    for (const MatchUserData& entry : matchData.players) {
        // A copy, so the avatar picked below changes only the participant and not the answer kept
        // in matchData.
        auto participant = std::make_shared<MatchUserData>(entry);
        if (entry.id == ownId) {
            startData.playerData->userData = participant;
            continue;
        }
        // Every entry that isn't the player's lands here, in whatever order the answer lists them;
        // with several, the last one stays. An entry that isn't a bot keeps the avatar it came
        // with.
        startData.opponentData->userData = participant;
        if (entry.isBot) {
            startData.opponentData->isAI = true;
            if (avatarsService_) participant->avatarId = avatarsService_->GetRandomAvatarIdByGender(entry.isFemaleAvatar);
        }
    }
}

void FirstMatchStartHandlerSystem::MatchmakingFailed(::Game::GameplayPlayersStartData& startData,
                                                     const std::string& error) {
    Halvoran::Log::Warning("FirstMatchStartHandlerSystem: the first match's search failed (" + error +
                           "); it is played against a training opponent.");
    // A stand-by match, so that the first match is played all the same. Both sides come without
    // equipment: the match's loading gives each a starter set.
    auto standBy = std::make_shared<MatchData>();
    // These zeros belong to the stand-by record only. The CoinsReward stored in the session data
    // before the request is left as it was.
    standBy->trophies = {0, 0};
    standBy->softCurrency = {0, 0};
    standBy->tokens = {0, 0};
    startData.matchData = standBy;
    // Both side records are replaced whole, which drops the equipment chosen in StartMultiplayer.
    // ArenaId, forcePlayerStart and aiForcedThrows sit on the start record itself and survive the
    // failure.
    startData.opponentData = std::make_shared<GameplayPlayerData>();
    startData.opponentData->userData = std::make_shared<MatchUserData>(MatchStartRecords::TrainingBotMatchUserData());
    startData.opponentData->isAI = true;
    startData.playerData = std::make_shared<GameplayPlayerData>();
    startData.playerData->userData =
        std::make_shared<MatchUserData>(MatchStartRecords::LocalMatchUserData(userDataService_.get()));
    if (avatarsService_) startData.opponentData->userData->avatarId = avatarsService_->GetRandomAvatarIdByGender(false);
    // Cleared last, as on success, once both sides and the match data are in place.
    startData.shouldWaitForConnection = false;
}

}  // namespace Game
