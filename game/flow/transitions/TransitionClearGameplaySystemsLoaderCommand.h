#pragma once

#include <memory>

#include "game/data/project/ProjectSessionData.h"
#include "game/flow/transitions/TransitionImmediateStep.h"
#include "game/framework/commands/CommandQueue.h"

namespace Game {

// Tears a match down, and is harmless without one: the command queue closes and drops what it
// held, the session leaves the match state, the backend's periodic refresh may run again, the
// match's cascade (with its context) goes, and slow motion ends.
class TransitionClearGameplaySystemsLoaderCommand final : public TransitionImmediateStep {
public:
    TransitionClearGameplaySystemsLoaderCommand(Dalvo::IDIContainer* diContainer, Dalvo::IEventBus* bus);

    void PerformStep() override;

private:
    std::shared_ptr<Dalvo::CommandQueue> commandQueue_;
    std::shared_ptr<ProjectSessionData> projectSessionData_;
};

}  // namespace Game
