/*
 * Switches screens and music from the match to the menu, looking up the UI and music services only
 * when the step runs, while the arena holder is fetched at construction.
 */
#include "game/flow/transitions/TransitionStartMenuLoadingLoaderCommand.h"

#include "game/services/BackgroundMusicService.h"

namespace Game {

TransitionStartMenuLoadingLoaderCommand::TransitionStartMenuLoadingLoaderCommand(Dalvo::IDIContainer* diContainer,
                                                                                 Dalvo::IEventBus* bus)
    : TransitionLoadingWindowStep(bus), diContainer_(diContainer) {
    if (diContainer_) arenaDataHolder_ = diContainer_->GetReference<LoadedArenaDataHolder>();
}

void TransitionStartMenuLoadingLoaderCommand::PerformStep() {
    if (!diContainer_) return;
    auto ui = diContainer_->GetReference<Halvoran::UI::IUIService>();
    HideIfRegistered(ui.get(), "OpponentDrawWindow");
    HideIfRegistered(ui.get(), "GameplayWindow");
    KeepLoadingWindow(ui.get());
    if (auto music = diContainer_->GetReference<BackgroundMusicService>()) {
        // The holder's arena number is read only now, through the pointer kept since construction;
        // without a holder, arena 0 picks the key. All three fades share the same half second.
        const auto key = music->ChooseMenuMusicKey(arenaDataHolder_ ? arenaDataHolder_->Data.ArenaNo : 0);
        music->FadeOutGameplayMusic(MusicFadeSeconds);
        music->FadeOutGameplayAmbient(MusicFadeSeconds);
        music->FadeIn(key, MusicFadeSeconds);
    }
}

}  // namespace Game
