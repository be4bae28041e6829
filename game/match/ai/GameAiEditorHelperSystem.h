#pragma once

#include <memory>

#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/framework/systems/ISystems.h"
#include "game/match/context/MatchContextLookup.h"

namespace Game {

class GameplayTutorialData;

// The developer's hand on the opponent: F1 picks up, F2 moves, F3 aims, F4 throws, F5 puts the
// ball back (every frame it is seen down: headless, a key is down for the one frame after its
// press). Never in the tutorial.
class GameAiEditorHelperSystem final : public Dalvo::IExecuteSystem,
                                       public Dalvo::IInitializeSystem,
                                       protected MatchContextLookup {
public:
    GameAiEditorHelperSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext);

    void Initialize() override;
    void Execute() override;

private:
    Dalvo::IEventBus* bus_;
    std::shared_ptr<GameplayTutorialData> tutorialData_;
};

}  // namespace Game
