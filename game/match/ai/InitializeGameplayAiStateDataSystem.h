#pragma once

#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"
#include "game/match/context/MatchContextLookup.h"

namespace Game {

// Puts the opponent's turn state into the match's context, and the engine's generator as the
// opponent's draws unless the context already names a source of its own.
class InitializeGameplayAiStateDataSystem final : public Dalvo::IInitializeSystem, protected MatchContextLookup {
public:
    InitializeGameplayAiStateDataSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer,
                                        Dalvo::DIContext diContext);

    void Initialize() override;
};

}  // namespace Game
