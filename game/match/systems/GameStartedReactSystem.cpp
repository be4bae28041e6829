/*
 * Turns the match-started event into the opening sequence: the report, the bowler, the music, then
 * the intro event. Initialize only gathers pointers, and Execute acts once per pass however many
 * events came, skipping each part whose object is absent.
 */
#include "game/match/systems/GameStartedReactSystem.h"

#include "backend/inventory/IInventoryService.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/match/end/MatchStartReport.h"
#include "game/services/BackgroundMusicService.h"
#include "game/simulation/characters/CharacterControllerBase.h"
#include "services/analytics/AnalyticsEventsWrapper.h"
#include "services/analytics/DevToDevAnalyticsService.h"

namespace Game {

void GameStartedReactSystem::Initialize() {
    stateData_ = FromMatch<GameplayStateData>();
    characters_ = FromMatch<CharacterControllerBase>();
    arena_ = FromMatch<LoadedArenaDataHolder>();
    music_ = FromMatch<BackgroundMusicService>();
    analytics_ = FromMatch<AnalyticsEventsWrapper>();
    devToDev_ = FromMatch<DevToDevAnalyticsService>();
    userSaveData_ = FromMatch<Services::UserSaveDataService>();
    inventory_ = FromMatch<Halvoran::GameBackend::IInventoryService>();
}

void GameStartedReactSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty()) return;
    // The report needs the game mode, so it waits on the state data. The services go in as raw
    // pointers that may be null, and a missing arena is reported as number 0.
    if (stateData_)
        ReportMatchStart({analytics_.get(), devToDev_.get(), userSaveData_.get(), inventory_.get()},
                         arena_ ? arena_->Data.ArenaNo : 0, stateData_->gameMode);
    if (characters_ && stateData_) {
        characters_->InitializeCurrentCharacter(stateData_->WhoThrowsNow);
        characters_->TriggerPickupAnimation(PickupDelay);
    }
    if (music_ && arena_) {
        music_->Play(music_->ChooseGameMusicKey(arena_->Data.ArenaNo));
        music_->Play(music_->ChooseAmbientKey(arena_->Data.ArenaNo));
    }
    // Fired last and whichever parts above were skipped, so the intro does not depend on them.
    if (eventBus) eventBus->Fire<GameArenaIntroStartedEvent>();
}

}  // namespace Game
