#include "game/match/systems/GameStartedReactSystem.h"

#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/services/BackgroundMusicService.h"
#include "game/simulation/characters/CharacterControllerBase.h"

namespace Game {

void GameStartedReactSystem::Initialize() {
    stateData_ = FromMatch<GameplayStateData>();
    characters_ = FromMatch<CharacterControllerBase>();
    arena_ = FromMatch<LoadedArenaDataHolder>();
    music_ = FromMatch<BackgroundMusicService>();
}

void GameStartedReactSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty()) return;
    if (characters_ && stateData_) {
        characters_->InitializeCurrentCharacter(stateData_->WhoThrowsNow);
        characters_->TriggerPickupAnimation(PickupDelay);
    }
    if (music_ && arena_) {
        music_->Play(music_->ChooseGameMusicKey(arena_->Data.ArenaNo));
        music_->Play(music_->ChooseAmbientKey(arena_->Data.ArenaNo));
    }
    if (eventBus) eventBus->Fire<GameArenaIntroStartedEvent>();
}

}  // namespace Game
