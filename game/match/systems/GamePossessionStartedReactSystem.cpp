/*
 * Turns a possession start into state first and presentation second. Execute writes the thrower to
 * the shared GameplayStateData and lets ApplyRoundRules bring the round's configuration up to
 * date; the HUD, haptics, balls, characters and materials follow. GameRoundStartedEvent is fired
 * last, because the system that handles it reads the thrower, the first-move flag and the base
 * configuration set here.
 */
#include "game/match/systems/GamePossessionStartedReactSystem.h"

#include <algorithm>

#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/data/modes/GameModesConfigProviderService.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/services/HapticsControllerService.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/characters/CharacterControllerBase.h"
#include "game/simulation/effects/ActionMaterialChanger.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace Game {

void GamePossessionStartedReactSystem::Initialize() {
    stateData_ = FromMatch<GameplayStateData>();
    tutorialData_ = FromMatch<GameplayTutorialData>();
    rules_ = FromMatch<GameplayRoundRulesConfigData>();
    modes_ = FromMatch<GameModesConfigProviderService>();
    window_ = FromMatch<GameplayWindow>();
    haptics_ = FromMatch<HapticsControllerService>();
    balls_ = FromMatch<BowlingBallsController>();
    characters_ = FromMatch<CharacterControllerBase>();
    // Emptied first, so a repeated Initialize does not list the same changers twice. The scan
    // covers the scenes present at this moment; changers that appear later are not picked up.
    materialChangers_.clear();
    for (int i = 0; i < ::Engine::SceneManager::SceneCount(); ++i)
        if (const auto* scene = ::Engine::SceneManager::GetSceneAt(i))
            for (const auto& root : scene->GetRootGameObjects())
                for (auto& changer : root->GetComponentsInChildren<ActionMaterialChanger>(true))
                    materialChangers_.push_back(std::move(changer));
}

void GamePossessionStartedReactSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty() || !stateData_) return;
    // Several starts in one pass collapse into the last one, which gives one round start and not
    // one for each event.
    const PlayerType throwingPlayer = events.back()->throwingPlayer;
    auto& state = *stateData_;
    // In practice this can differ from the event's side. The haptics and the ball owner below go
    // by WhoThrowsNow, while the HUD, the characters and the materials are given the event's side.
    state.WhoThrowsNow = state.gameMode == GameModeNames::Practice ? PlayerType::Player : throwingPlayer;
    state.emoteResponseTimes = 0;
    // Has to run before the HUD is told of the possession: the tie-break flag read there belongs
    // to the configuration copied in this call.
    ApplyRoundRules();

    if (window_) {
        window_->Show({}, {});
        if (tutorialData_ && tutorialData_->IsTutorial) {
            window_->CheckTutorialVisibility();
        } else {
            const bool tieBreaker = rules_ && rules_->CurrentRoundBaseConfigData.IsTieBreaker;
            window_->OnPossessionStarted(throwingPlayer, !tieBreaker && state.gameMode != GameModeNames::Skillshot);
        }
    }
    if (state.WhoThrowsNow == PlayerType::Player && haptics_)
        haptics_->PlayHapticPreset(HapticsControllerService::HapticPreset::Success);

    if (balls_) balls_->ResetBallOwner(static_cast<int>(state.WhoThrowsNow));
    if (characters_) {
        characters_->PrepareForNextPossession(throwingPlayer);
        characters_->TriggerPickupAnimation(-1.0F);
    }
    for (const auto& changer : materialChangers_)
        if (changer) changer->Change(static_cast<int>(throwingPlayer));
    if (eventBus) eventBus->Fire<GameRoundStartedEvent>();
}

void GamePossessionStartedReactSystem::ApplyRoundRules() {
    auto& state = *stateData_;
    const int count = rules_ ? static_cast<int>(rules_->RoundRulesDataList.size()) : 0;
    // With 3 entries, an index of -2 becomes 0 and 7 becomes 3, and 3 equals the count, meaning no
    // entry. Without rules the count is 0, so the index is 0 and the second test below returns.
    const int index = std::clamp(state.CurrentRoundIndex, 0, count);
    // The clamped index is never negative, so the starting value of -1 cannot match it and the
    // first possession gets through. When the other side then throws in the same round, the index
    // is unchanged: the rules stay and the flag goes false.
    if (index == lastRoundIndex_ || index >= count) {
        state.FirstMoveOfFirstPlayerInRound = false;
        return;
    }
    // Remembered before the configurations are looked up, so the index counts as played, and the
    // flag is true, even when none is found.
    lastRoundIndex_ = index;
    state.FirstMoveOfFirstPlayerInRound = true;
    if (!modes_) return;
    const auto& entry = rules_->RoundRulesDataList[static_cast<std::size_t>(index)];
    // The two configurations are copied independently; a name that is not found leaves the one
    // from the earlier round in force.
    if (const auto* base = modes_->GetRoundBaseConfigurationData(entry.BaseRoundConfigurationName))
        rules_->CurrentRoundBaseConfigData = *base;
    if (const auto* scoring = modes_->GetRoundScoringConfigurationData(entry.ScoringRoundConfigurationName))
        rules_->CurrentRoundScoringConfigData = *scoring;
}

}  // namespace Game
