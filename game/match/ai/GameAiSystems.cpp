/*
 * Assembles the computer opponent's systems in the order they are to run. GameUpdateAiSystem
 * stands first because it raises the events that the react systems behind it handle. Those restart
 * the shared clock in AiStateData, so an action must be handled before the clock runs again, or
 * its elapsed wait would raise it twice.
 */
#include "game/match/ai/GameAiSystems.h"

#include "game/match/ai/GameAiEditorHelperSystem.h"
#include "game/match/ai/GameAiPickupBallReactSystem.h"
#include "game/match/ai/GameAiPositionBallReactSystem.h"
#include "game/match/ai/GameAiReleaseBallReactSystem.h"
#include "game/match/ai/GameAiRotateBallReactSystem.h"
#include "game/match/ai/GameAiThrowBallReactSystem.h"
#include "game/match/ai/GameUpdateAiSystem.h"

namespace Game {

GameAiSystems::GameAiSystems(Dalvo::IEventBus* eventBus, Dalvo::IDIContainer* diContainer, Dalvo::DIContext diContext) {
    Emplace<GameUpdateAiSystem>(eventBus, diContainer, diContext);
    Emplace<GameAiPickupBallReactSystem>(eventBus, diContainer, diContext);
    Emplace<GameAiReleaseBallReactSystem>(eventBus, diContainer, diContext);
    Emplace<GameAiPositionBallReactSystem>(eventBus, diContainer, diContext);
    Emplace<GameAiRotateBallReactSystem>(eventBus, diContainer, diContext);
    Emplace<GameAiThrowBallReactSystem>(eventBus, diContainer, diContext);
    Emplace<GameAiEditorHelperSystem>(eventBus, diContainer, diContext);
}

}  // namespace Game
