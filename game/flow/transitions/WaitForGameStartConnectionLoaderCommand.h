#pragma once

#include <memory>
#include <string>

#include "game/data/matchstate/GameplayMatchData.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/loader/LoaderStep.h"

namespace Game {

// Holds the transition until the match starter knows the opponent (it clears the flag, also when
// a training opponent stands in). The start data is the one registered when the recipe was
// queued; without any there is nobody to wait for.
class WaitForGameStartConnectionLoaderCommand final : public Dalvo::LoaderStep {
public:
    WaitForGameStartConnectionLoaderCommand(Dalvo::IDIContainer* diContainer, Dalvo::IEventBus* bus)
        : LoaderStep(bus),
          gameplayPlayersStartData_(diContainer ? diContainer->GetReference<GameplayPlayersStartData>() : nullptr) {}

    bool IsReady() override { return !gameplayPlayersStartData_ || !gameplayPlayersStartData_->shouldWaitForConnection; }
    float GetProgress() override { return IsReady() ? 1.0F : 0.0F; }
    std::string GetDescription() override { return "loadingStart"; }
    void PerformStep() override {}

private:
    std::shared_ptr<GameplayPlayersStartData> gameplayPlayersStartData_;
};

}  // namespace Game
