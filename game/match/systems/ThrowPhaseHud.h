#pragma once

#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/match/hud/GameAnimatedHandView.h"
#include "game/match/hud/GameplayWindow.h"

namespace Game {

// What the throw phase's systems share of the HUD and the match data.

// The hint hand goes at once whenever the phase moves on.
inline void HideHintHand(GameplayWindow& window) {
    if (window.view.handView) window.view.handView->HideImmediately();
}

// The throw-attempt counter is kept per round in a tutorial match, per turn otherwise.
inline int ThrowAttemptKey(const GameplayStateData& state, const GameplayTutorialData* tutorial) {
    return tutorial && tutorial->IsTutorial ? state.GetRound(PlayerType::Player) : state.GetTurn(PlayerType::Player);
}

// The ball type's parameters from the gameplay configuration; none without them.
inline const BallParameters* BallParametersOf(const GameplayConfigsProviderService* configs, BowlingBallType type) {
    return configs && configs->BallsConfig() ? configs->BallsConfig()->GetBallParameters(type) : nullptr;
}

}  // namespace Game
