#pragma once

#include <memory>

#include "game/data/ai/AiConfigsProviderService.h"
#include "game/data/ai/AiGameplayConfig.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/project/ProjectSessionData.h"
#include "game/framework/injection/DIContext.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallsController.h"

namespace Game {

// What the opponent's systems look up when they initialize and on each action.

// Node "aiGameplayConfig", the provider's live object; null without the provider.
inline std::shared_ptr<AiGameplayConfig> AiConfigOf(Dalvo::IDIContainer* container, Dalvo::DIContext context) {
    const auto provider = container ? container->GetReference<AiConfigsProviderService>(context) : nullptr;
    return provider ? provider->aiConfig() : nullptr;
}

// The throw limits of the session's venue; the defaults without the configuration.
inline AiParamsPerArena AiVenueParams(Dalvo::IDIContainer* container, Dalvo::DIContext context) {
    if (!container) return {};
    const auto provider = container->GetReference<AiConfigsProviderService>(context);
    if (!provider) return {};
    const auto session = container->GetReference<ProjectSessionData>(context);
    return provider->GetAiParams(session ? session->VenueId : 0);
}

// Balls are picked for the thrower: the opponent then never picks up or puts back by itself.
inline bool AutoPickupOn(const GameplayConfigsProviderService* configs) {
    return configs && configs->GameplayParameters() && configs->GameplayParameters()->AutoPickup;
}

// The ball in the thrower's hand; none before a choice.
inline ::Engine::Ref<BowlingBallBase> ChosenBallOf(const BowlingBallsController* balls) {
    return balls && balls->IsBallChosen() ? balls->GetChosenBall() : ::Engine::Ref<BowlingBallBase>();
}

}  // namespace Game
