/*
 * Turns the state left by a scored throw into the next step of the match. PerformCommand runs
 * Decide under a scope guard; Decide either hands over to DecideTutorial or collects the round
 * settings through Rounds, asks DecideNextPossession and translates the answer into events and
 * queued commands. GameplayStateData is the shared input, and its CurrentRoundIndex picks the
 * rules in force. EndRound moves that index, so it must come after the decision has been made from
 * it.
 */
#include "game/match/commands/GameDecideNextPossessionCommand.h"

#include <algorithm>
#include <string>
#include <vector>

#include "backend/inventory/IInventoryService.h"
#include "base/text/Format.h"
#include "framework/logging/Log.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/events/ProjectEvents.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/data/modes/GameModesConfigProviderService.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/match/commands/GameRequestEndGameCommand.h"
#include "game/match/commands/GameRequestNextPossessionCommand.h"
#include "game/match/commands/GameShowCustomTextOnScoreViewCommand.h"
#include "game/match/commands/GameShowTieBreakerWindowCommand.h"
#include "game/match/commands/MatchAnalytics.h"
#include "game/match/commands/PushMatchCommand.h"
#include "game/simulation/camera/GameMainCameraController.h"
#include "services/analytics/AnalyticsEventsWrapper.h"

namespace Game {

GameDecideNextPossessionCommand::GameDecideNextPossessionCommand(Dalvo::IEventBus* bus,
                                                                 Dalvo::IDIContainer* diContainer,
                                                                 Dalvo::DIContext diContext)
    : MatchCommand(bus, diContainer, diContext),
      stateData_(FromMatch<GameplayStateData>()),
      matchData_(FromMatch<GameplayMatchData>()),
      camera_(FromMatch<GameMainCameraController>()),
      roundRules_(FromMatch<GameplayRoundRulesConfigData>()),
      tutorialData_(FromMatch<GameplayTutorialData>()),
      tutorialProgression_(FromMatch<Services::TutorialProgressionService>()),
      gameModes_(FromMatch<GameModesConfigProviderService>()),
      analytics_(FromMatch<AnalyticsEventsWrapper>()),
      userSaveData_(FromMatch<Services::UserSaveDataService>()),
      inventory_(FromMatch<Halvoran::GameBackend::IInventoryService>()) {}

void GameDecideNextPossessionCommand::PerformCommand() {
    // Ready whatever the decision met: a command that never ends would hold the queue for good.
    struct MarkReady {
        GameDecideNextPossessionCommand& command;
        // Runs on each way out of PerformCommand, after Decide has fired its events and pushed its
        // commands, and also while an exception unwinds through it.
        ~MarkReady() { command.MakeReady(); }
    } markReady{*this};
    Decide();
}

void GameDecideNextPossessionCommand::Decide() {
    // This and the camera stop come before the state check below, so a throwing step is finished
    // and the shaking ends even when there is no match state.
    const bool throwingStep = tutorialData_ && (tutorialData_->IsCurrentStep(TutorialStepIds::PitcherPull) ||
                                                tutorialData_->IsCurrentStep(TutorialStepIds::PitcherArc) ||
                                                tutorialData_->IsCurrentStep(TutorialStepIds::PitcherPullAccuracy));
    if (throwingStep && eventBus) eventBus->Fire<GameTutorialStepFinishedEvent>();
    if (camera_) camera_->StopShaking();
    // From here on stateData_ and eventBus are used unchecked, also in DecideTutorial, Rounds and
    // EndRound. A new caller of those methods has to make the same check first.
    if (!stateData_ || !eventBus) return;
    if (stateData_->gameMode == GameModeNames::Tutorial) {
        DecideTutorial();
        return;
    }

    // Missing match data counts as a match with two sides.
    const NextPossessionDecision decision =
        DecideNextPossession(*stateData_, matchData_ && matchData_->IsSolo, Rounds());
    // Both notices are pushed ahead of the switch, so a possession or end request pushed below
    // lines up behind them.
    if (decision.showDrawText)
        PushMatchCommand<GameShowCustomTextOnScoreViewCommand>(eventBus, Container(), Context(),
                                                               std::string(DrawText), DrawFontSize,
                                                               std::string(DrawAnimation));
    if (decision.showTieBreakerNotice)
        PushMatchCommand<GameShowTieBreakerWindowCommand>(eventBus, Container(), Context());

    using Next = NextPossessionDecision::Next;
    switch (decision.next) {
        // The same side goes on in these first two cases, so EndRound is not called and the round
        // index stays where it is.
        case Next::AnotherTurn:
            eventBus->Fire(std::make_shared<GameTurnStartedEvent>(decision.resetPins));
            break;
        case Next::NextRound:
            eventBus->Fire<GameRoundStartedEvent>();
            break;
        case Next::NextPossession:
            // EndRound comes before the push, so the index has already moved on when the request
            // is queued. It does nothing when only one side has finished the round.
            EndRound(decision);
            PushMatchCommand<GameRequestNextPossessionCommand>(eventBus, Container(), Context(),
                                                               decision.possessionFor);
            break;
        case Next::EndOfMatch:
            EndRound(decision);
            PushMatchCommand<GameRequestEndGameCommand>(eventBus, Container(), Context());
            break;
    }
}

void GameDecideNextPossessionCommand::DecideTutorial() {
    // The step finished above is still the current one: it moves on in the next pass.
    if (!tutorialData_) return;
    // Either condition means the throw belonged to a step before the one that waits for points, so
    // a fresh round is started without looking at the score.
    if (tutorialData_->IsCurrentStep(TutorialStepIds::PitcherPull) ||
        tutorialData_->IsNextStep(TutorialStepIds::PitcherWaitForPoints)) {
        eventBus->Fire<GameRoundStartedEvent>();
        return;
    }
    if (!tutorialData_->IsCurrentStep(TutorialStepIds::PitcherWaitForPoints)) return;
    const auto& config = tutorialProgression_ ? tutorialProgression_->Config() : nullptr;
    // Without the progression service or its config, the target is the default of TutorialConfig.
    const int target = config ? config->TutorialPointsToAchieve : TutorialConfig{}.TutorialPointsToAchieve;
    // Reaching the target exactly is enough: with a target of 20, 20 points finish the step and 19
    // go on below.
    if (tutorialData_->tutorialPoints >= target) {
        eventBus->Fire<GameTutorialStepFinishedEvent>();
        return;
    }
    eventBus->Fire<GameTutorialStepUpdatedEvent>();
    const PlayerType thrower = stateData_->WhoThrowsNow;
    // A strike on turn 1 or any result on turn 2 uses up the round. Any other result on turn 1
    // gives the thrower another turn, with false in the place where Decide passes resetPins.
    if (stateData_->lastThrowResult == ThrowResult::STRIKE || stateData_->GetTurn(thrower) == 2)
        eventBus->Fire<GameRoundStartedEvent>();
    else
        eventBus->Fire(std::make_shared<GameTurnStartedEvent>(false));
}

NextPossessionRounds GameDecideNextPossessionCommand::Rounds() const {
    NextPossessionRounds rounds;
    rounds.current = BaseConfigurationAt(stateData_->CurrentRoundIndex);
    // In the last round this index lies past the list; BaseConfigurationAt clamps it, so next then
    // repeats the last entry.
    rounds.next = BaseConfigurationAt(stateData_->CurrentRoundIndex + 1);
    // Without round rules the draw rule keeps the default of NextPossessionRounds.
    if (roundRules_) rounds.whoThrewFirstRuleWhenDraw = roundRules_->CurrentRoundScoringConfigData.WhoThrewFirstRuleWhenDraw;
    return rounds;
}

GameRoundBaseConfigData GameDecideNextPossessionCommand::BaseConfigurationAt(int index) const {
    // Has to live as long as entries, which may refer to it until the method returns.
    const std::vector<RoundRulesData> empty;
    const auto& entries = roundRules_ ? roundRules_->RoundRulesDataList : empty;
    if (entries.empty()) {
        Halvoran::Log::Error("GameDecideNextPossessionCommand: the match has no round rules.");
        return {};
    }
    // With 3 entries, index 3 gives entry 2 and index -1 gives entry 0. The empty check has to
    // come first: with no entries the upper bound would be -1, below the lower one, which
    // std::clamp does not allow.
    const auto& entry = entries[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(entries.size()) - 1))];
    // A missing provider ends in the same error and default configuration as an unknown name.
    const GameRoundBaseConfigData* base =
        gameModes_ ? gameModes_->GetRoundBaseConfigurationData(entry.BaseRoundConfigurationName) : nullptr;
    if (base) return *base;
    Halvoran::Log::Error(Halvoran::Text::FormatWith(
        "GameDecideNextPossessionCommand: no round configuration named \"{0}\" for the round rules \"{1}\".",
        entry.BaseRoundConfigurationName, entry.Name));
    return {};
}

void GameDecideNextPossessionCommand::EndRound(const NextPossessionDecision& decision) {
    if (!decision.roundEnded) return;
    // Read before the index moves and before SendRoundCompleted clears the throw attempts, so the
    // report describes the round that has just ended.
    const RoundCompletedEventData report = ReadRoundCompleted(*stateData_, userSaveData_.get(), inventory_.get());
    // With 3 rounds, index 0 becomes 1 and index 2 stays 2. The inner max keeps the upper bound at
    // 0 when NumberOfRounds is 0, so the clamp range stays valid.
    stateData_->CurrentRoundIndex =
        std::clamp(stateData_->CurrentRoundIndex + 1, 0, std::max(0, stateData_->NumberOfRounds - 1));
    SendRoundCompleted(analytics_.get(), report, *stateData_);
}

}  // namespace Game
