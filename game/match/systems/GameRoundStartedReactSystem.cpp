/*
 * Opens a round for the side in WhoThrowsNow: counters, then pins, then the HUD's pin diagram, and
 * at the end a GameTurnStartedEvent. It relies on the thrower, the first-move flag and the base
 * configuration, which GamePossessionStartedReactSystem writes before it fires the event handled
 * here. The batch is handled once, so several events in a pass advance the counters by one round.
 */
#include "game/match/systems/GameRoundStartedReactSystem.h"

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "game/data/arenas/GenericPinsLayoutConfig.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/match/hud/GameHudView.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/simulation/pins/PinsController.h"

namespace Game {

void GameRoundStartedReactSystem::Initialize() {
    stateData_ = FromMatch<GameplayStateData>();
    tutorialData_ = FromMatch<GameplayTutorialData>();
    rules_ = FromMatch<GameplayRoundRulesConfigData>();
    configs_ = FromMatch<GameplayConfigsProviderService>();
    window_ = FromMatch<GameplayWindow>();
    pins_ = FromMatch<PinsController>();
}

void GameRoundStartedReactSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty() || !stateData_) return;
    auto& state = *stateData_;
    state.lastThrowResult = ThrowResult::None;
    if (state.gameMode == GameModeNames::Practice) {
        state.CurrentTurnIndex = 0;
        state.CurrentPlayerRoundIndex = 1;
    } else if (state.WhoThrowsNow == PlayerType::Player) {
        state.CurrentTurnIndex = 0;
        // Only the thrower's counter moves: from player round 2 and opponent round 1, a player
        // start gives 3 and 1.
        ++state.CurrentPlayerRoundIndex;
    } else {
        state.CurrentOpponentTurnIndex = 0;
        ++state.CurrentOpponentRoundIndex;
    }

    // Keeping the pins also skips the round's layout and mass, even at the first possession of a
    // round.
    const bool keepsPins = tutorialData_ && tutorialData_->IsCurrentScenario(AccuracyScenario);
    if (pins_ && !keepsPins) {
        pins_->ResetPins();
        // The layout goes on top of the reset rack; later possessions of the same round get the
        // reset alone.
        if (state.FirstMoveOfFirstPlayerInRound) ApplyRoundLayout();
    }

    const bool tieBreaker = rules_ && rules_->CurrentRoundBaseConfigData.IsTieBreaker;
    if (window_ && window_->view.hudView) {
        auto& hud = *window_->view.hudView;
        // Cleared in a tie-break as well, where the next call then hides it.
        hud.ResetPinsLayout(state.WhoThrowsNow);
        hud.SetPinsLayoutActive(state.WhoThrowsNow, !tieBreaker);
        hud.SetScoreBoardActive(!tieBreaker);
    }
    if (eventBus) eventBus->Fire(std::make_shared<GameTurnStartedEvent>(false));
}

// Uses pins_ untested, so it may be called only where the caller has made sure of the controller,
// as Execute does.
void GameRoundStartedReactSystem::ApplyRoundLayout() const {
    if (!rules_) return;
    const auto& base = rules_->CurrentRoundBaseConfigData;
    const auto layouts = configs_ ? configs_->GenericPinsLayoutConfig() : nullptr;
    std::vector<PinsInfo> layout;
    // A forced layout name is handled after the random draw and overwrites it, so the name wins
    // when both are configured.
    if (layouts && base.RandomGenericLayout) layout = layouts->GetRandomGenericPinsLayout(LaneStartEnd, LaneLeftRight, true);
    if (layouts && !base.ForcedGenericLayoutName.empty())
        layout = layouts->GetGenericPinsLayout(base.ForcedGenericLayoutName, LaneStartEnd, LaneLeftRight, true);
    // Comes before the forced mass, so that the reset cannot undo what this round sets.
    pins_->ResetPinsParams();
    if (base.ForcePinMass) pins_->SetPinMass(base.ForcedPinMass);
    // Without a layout the pins stay as the reset left them.
    if (!layout.empty()) pins_->PositionPins(layout);
}

}  // namespace Game
