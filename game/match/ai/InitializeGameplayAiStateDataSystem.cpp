/*
 * Supplies the shared objects the opponent's systems look up in their own Initialize. It has to
 * run before them, because they keep the pointers they find there and do nothing without the
 * state.
 */
#include "game/match/ai/InitializeGameplayAiStateDataSystem.h"

#include <memory>

#include "game/match/ai/AiStateData.h"
#include "game/match/ai/IAiDraws.h"

namespace Game {

InitializeGameplayAiStateDataSystem::InitializeGameplayAiStateDataSystem(Dalvo::IEventBus*,
                                                                         Dalvo::IDIContainer* diContainer,
                                                                         Dalvo::DIContext diContext)
    : MatchContextLookup(diContainer, diContext) {}

void InitializeGameplayAiStateDataSystem::Initialize() {
    if (!Container()) return;
    Container()->Register(std::make_shared<AiStateData>(), Context());
    if (!FromMatch<IAiDraws>())
        Container()->Register(std::static_pointer_cast<IAiDraws>(std::make_shared<EngineAiDraws>()), Context());
}

}  // namespace Game
