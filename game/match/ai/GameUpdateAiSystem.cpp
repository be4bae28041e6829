/*
 * Runs the opponent's turn as a chain of timed steps. Execute adds frame time to a clock in
 * AiStateData, compares it with the wait of the step that is due and raises that step's event; the
 * react systems carry it out and restart the clock. The first active frame of a turn draws the
 * waits through RandomizeStateData. Once canThrow is set, the throw is the only step left. A reset
 * of the state, after a throw or at the turn's end, starts the chain again.
 */
#include "game/match/ai/GameUpdateAiSystem.h"

#include <string>

#include "framework/logging/Log.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/match/ai/AiLookups.h"
#include "game/match/ai/AiStateData.h"
#include "game/match/ai/IAiDraws.h"
#include "game/match/ai/IInternetConnectionSource.h"
#include "platform/engine/Time.h"

namespace Game {

namespace {

// A wait array whose draw cannot work as written: one window (the draw "at least 1, fewer than
// the length" is empty) or none.
void ReportShortWaits(const char* field, const std::vector<glm::vec2>& windows, const char* whenEmpty) {
    if (windows.size() > 1) return;
    Halvoran::Log::Error(std::string("GameUpdateAiSystem: aiGameplayConfig ") + field +
                         (windows.empty() ? std::string(" is empty; ") + whenEmpty + "."
                                          : std::string(" has one window; the opponent always uses it.")));
}

constexpr const char* PicksUpAtOnce = "the opponent picks a ball up at once";
constexpr const char* NeverMoves = "the opponent never moves the ball sideways";

}  // namespace

GameUpdateAiSystem::GameUpdateAiSystem(Dalvo::IEventBus* bus, Dalvo::IDIContainer* diContainer,
                                       Dalvo::DIContext diContext)
    : MatchContextLookup(diContainer, diContext), bus_(bus) {}

void GameUpdateAiSystem::Initialize() {
    stateData_ = FromMatch<GameplayStateData>();
    tutorialData_ = FromMatch<GameplayTutorialData>();
    roundRules_ = FromMatch<GameplayRoundRulesConfigData>();
    aiState_ = FromMatch<AiStateData>();
    configs_ = FromMatch<GameplayConfigsProviderService>();
    connection_ = FromMatch<IInternetConnectionSource>();
    draws_ = FromMatch<IAiDraws>();
    aiConfig_ = AiConfigOf(Container(), Context());
    // Short wait arrays are reported once at start, and only in modes where the computer plays,
    // since the waits matter nowhere else.
    if (aiConfig_ && stateData_ && IsComputerOpponentMode(stateData_->gameMode)) {
        ReportShortWaits("timesToPickupMinMax", aiConfig_->timesToPickupMinMax, PicksUpAtOnce);
        ReportShortWaits("timesToPickupTieMinMax", aiConfig_->timesToPickupTieMinMax, PicksUpAtOnce);
        ReportShortWaits("timesToPositioningMinMax", aiConfig_->timesToPositioningMinMax, NeverMoves);
        ReportShortWaits("timesToPositioningTieMinMax", aiConfig_->timesToPositioningTieMinMax, NeverMoves);
    }
    if (bus_ && aiState_)
        turnEnded_ = bus_->Subscribe<GameTurnEndedEvent>({this, "GameUpdateAiSystem.TurnEnded"},
                                                         [state = aiState_](const auto&) { state->ResetAiState(); });
}

// While this is false the clock stands still but is not cleared, so an interrupted wait goes on
// from where it stopped. Missing tutorial data counts as no tutorial.
bool GameUpdateAiSystem::OpponentActs() const {
    if (!stateData_ || !aiState_ || !aiConfig_ || !draws_) return false;
    if (!IsComputerOpponentMode(stateData_->gameMode)) return false;
    if (tutorialData_ && tutorialData_->IsTutorial) return false;
    if (connection_ && !connection_->IsConnectedToInternet()) return false;
    if (stateData_->WhoThrowsNow != PlayerType::Opponent) return false;
    const auto phase = stateData_->gameplayStates;
    return phase == GameplayStates::BALL_CHOOSING || phase == GameplayStates::BALL_POSITIONING ||
           phase == GameplayStates::BALL_THROWING;
}

void GameUpdateAiSystem::Execute() {
    if (!OpponentActs()) return;
    auto& ai = *aiState_;
    ai.globalTimer += ::Engine::Time::DeltaTime();
    // Returns even while the throw's wait is running, so no pick-up, move or aim can follow the
    // aiming step.
    if (ai.canThrow) {
        if (ai.globalTimer > ai.ballThrowTimer) bus_->Fire<GameAiThrowBallEvent>();
        return;
    }
    // Drawing the waits also zeroes the clock, so the time added just above in this first frame is
    // dropped.
    if (!ai.aiDataUpadted) RandomizeStateData();

    const bool autoPickup = AutoPickupOn(configs_.get());
    const int pickups = static_cast<int>(ai.pickupTimers.size());
    // Skipped once the pick-up count reaches the number of timers, so the ball then held is kept.
    // With two timers, a held ball can be put back at a count of 1 but not at 2. Automatic pick-up
    // skips all of it.
    if (!autoPickup && ai.ballPickedupTimes < pickups) {
        if (!ai.ballPickedUp && ai.globalTimer > ai.pickupTimers[static_cast<std::size_t>(ai.ballPickedupTimes)]) {
            bus_->Fire<GameAiPickupBallEvent>();
            return;
        }
        if (ai.ballPickedUp && ai.globalTimer > aiConfig_->releaseTime) {
            bus_->Fire<GameAiReleaseBallEvent>();
            return;
        }
    }
    const int moves = static_cast<int>(ai.positioningTimers.size());
    // The count check comes before the timer lookup and keeps the index inside the array.
    if (ai.ballPickedUp && ai.ballPositioningTimes < moves &&
        ai.globalTimer > ai.positioningTimers[static_cast<std::size_t>(ai.ballPositioningTimes)]) {
        bus_->Fire<GameAiPositionBallEvent>();
        // The count rises only when the position system handles the event, so the move just raised
        // is added here: with two moves, a count of 1 marks the last.
        ai.finalPosition = ai.ballPositioningTimes + 1 >= moves;
        return;
    }
    // With no moves drawn nothing else would mark the position as final, and the turn would never
    // get to aiming.
    if (moves == 0) ai.finalPosition = true;
    if (!ai.finalPosition) return;
    // Asks for one extra move before aiming; the position system clears the flag when it handles
    // the event, and the next run can go on to the rotation.
    if (ai.forceMove) {
        if (ai.globalTimer > ai.forceMoveTimer) bus_->Fire<GameAiPositionBallEvent>();
        return;
    }
    if (ai.ballPickedUp && ai.globalTimer > ai.ballRotationTimer) bus_->Fire<GameAiRotateBallEvent>();
}

int GameUpdateAiSystem::DrawWaitCount(int fewest, const std::vector<glm::vec2>& windows, IAiDraws& draws) {
    const int length = static_cast<int>(windows.size());
    // Without this, a single window with a fewest of 0 would draw from [0, 1) and go unused, and
    // an empty array with a fewest of 1 would yield 1 and send the caller past its end.
    if (length <= 1) return length;
    // The length is excluded: four windows and a fewest of 1 give 1 to 3, so the last window is
    // left out.
    return draws.Range(fewest, length);
}

// Needs the state, draws and config to be present, which OpponentActs has checked when Execute
// calls it.
void GameUpdateAiSystem::RandomizeStateData() {
    auto& ai = *aiState_;
    auto& draws = *draws_;
    const auto& config = *aiConfig_;
    const bool tie = roundRules_ && roundRules_->CurrentRoundBaseConfigData.IsTieBreaker;
    const auto& pickupWindows = tie ? config.timesToPickupTieMinMax : config.timesToPickupMinMax;
    const auto& positioningWindows = tie ? config.timesToPositioningTieMinMax : config.timesToPositioningMinMax;
    ai.globalTimer = 0.0F;

    // Timer i is drawn from window i, so a smaller count uses the leading windows only.
    const int pickups = DrawWaitCount(1, pickupWindows, draws);
    ai.pickupTimers.clear();
    for (int i = 0; i < pickups; ++i) ai.pickupTimers.push_back(draws.Range(pickupWindows[static_cast<std::size_t>(i)]));
    // Without any window the one pick-up a throw needs comes without a wait.
    if (pickupWindows.empty()) ai.pickupTimers.push_back(0.0F);

    // Gives 0 or 1, which makes a turn without moves rarer: with three windows the count comes
    // from 0 to 2 in one case and from 1 to 2 in the other.
    const int fewestMoves = draws.Range(0, 2);
    const int moves = DrawWaitCount(fewestMoves, positioningWindows, draws);
    ai.positioningTimers.clear();
    for (int i = 0; i < moves; ++i)
        ai.positioningTimers.push_back(draws.Range(positioningWindows[static_cast<std::size_t>(i)]));

    ai.ballRotationTimer = draws.Range(tie ? config.rotationTieMinMaxTime : config.rotationMinMaxTime);
    ai.ballThrowTimer = draws.Range(tie ? config.throwTieMinMaxTime : config.throwMinMaxTime);
    // Stops Execute from drawing again in the next frame; repeated draws would keep zeroing the
    // clock and no wait would ever pass.
    ai.aiDataUpadted = true;
}

}  // namespace Game
