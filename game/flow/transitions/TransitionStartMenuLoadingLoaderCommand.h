#pragma once

#include <memory>

#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/flow/transitions/TransitionLoadingWindowStep.h"
#include "game/framework/injection/IDIContainer.h"

namespace Game {

// The first step out of a match: the match's screens go, the menu music of the background arena
// fades in over the match's, and the step waits for the loading window. The background arena is
// the one loaded when the recipe was queued.
class TransitionStartMenuLoadingLoaderCommand final : public TransitionLoadingWindowStep {
public:
    static constexpr float MusicFadeSeconds = 0.5F;

    TransitionStartMenuLoadingLoaderCommand(Dalvo::IDIContainer* diContainer, Dalvo::IEventBus* bus);

    void PerformStep() override;

private:
    Dalvo::IDIContainer* diContainer_;
    std::shared_ptr<LoadedArenaDataHolder> arenaDataHolder_;
};

}  // namespace Game
