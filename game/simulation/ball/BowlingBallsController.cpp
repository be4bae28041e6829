/*
 * Places, shows, selects and throws the balls of a match, and picks a suggestion from the last
 * throw's result. Initialize gathers configuration and arena spots and sets up the balls already
 * in the list, so Fill and SetEnvironment belong before it. The chosen index ties the turn
 * together: StartBallChoosing clears it, ChooseBall sets it and starts the moves, and Throw reads
 * it through GetChosenBall. Auto pickup changes most of these steps, because the balls then share
 * the selected spot and one at a time is shown.
 */
#include "game/simulation/ball/BowlingBallsController.h"

#include <cstddef>
#include <string>
#include <utility>

#include "framework/logging/Log.h"
#include "game/data/gameplay/EquipmentStatisticsData.h"
#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/framework/injection/DIInject.h"
#include "game/simulation/ball/BallAutoRotator.h"
#include "game/simulation/ball/BallEffectController.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/events/SimulationEvents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/tween/Tween.h"

namespace Game {

void BowlingBallsController::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<BowlingBallsController>& fields) {
    HALVORAN_FIELD(arenaDataHolder).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(stateData).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(ballData).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(roundRulesConfigData).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(bowlingBallParent);
}

namespace {

void Show(const ::Engine::Ref<BowlingBallBase>& ball, bool active) {
    if (ball) ball->GetGameObject().SetActive(active);
}

void EnableAutoRotator(const ::Engine::Ref<BowlingBallBase>& ball) {
    if (ball && ball->autoRotator) ball->autoRotator->SetEnabled(true);
}

}  // namespace

// Read only by Initialize, so a new environment takes effect at the next Initialize.
void BowlingBallsController::SetEnvironment(Environment environment) { environment_ = std::move(environment); }

void BowlingBallsController::Initialize(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext) {
    diContainer.Fetch(*this, diContext);
    const auto configs = diContainer.GetReference<GameplayConfigsProviderService>(diContext);
    // Each source is tried in order: the environment's own node, then the provider's, then null. A
    // null is logged below but doesn't stop the set-up; AutoPickup and CanFocus then answer false.
    gameplayParameters = environment_.gameplayParameters ? environment_.gameplayParameters
                         : configs                        ? configs->GameplayParameters()
                                                          : nullptr;
    ballsConfig = environment_.ballsConfig ? environment_.ballsConfig : configs ? configs->BallsConfig() : nullptr;
    tutorialProgressionService = environment_.tutorialProgressionService
                                     ? environment_.tutorialProgressionService
                                     : diContainer.GetReference<Services::TutorialProgressionService>(diContext);
    if (!gameplayParameters || !ballsConfig)
        Halvoran::Log::Error("The balls have no gameplay configuration: the gameplay configuration is not loaded.");
    if (arenaDataHolder)
        arenaData = arenaDataHolder->Data;
    else
        Halvoran::Log::Error("The balls need the loaded arena in the match context.");
    for (std::size_t i = 0; i < bowlingBalls.size(); ++i) {
        if (bowlingBalls[i]) bowlingBalls[i]->Init(static_cast<int>(i), diContainer, diContext);
    }
}

void BowlingBallsController::InitializeStats(const EquipmentStatisticsData& stats, int playerType, int ballType) {
    // Goes through the whole list instead of using GetBall, so several balls of one type would all
    // get the stats.
    for (const auto& ball : bowlingBalls) {
        if (ball && static_cast<int>(ball->type) == ballType) ball->SetInitialParametersForPlayer(playerType, stats);
    }
}

bool BowlingBallsController::AutoPickup() const { return gameplayParameters && gameplayParameters->AutoPickup; }

bool BowlingBallsController::IsTieBreakerRound() const {
    return roundRulesConfigData && roundRulesConfigData->CurrentRoundBaseConfigData.IsTieBreaker;
}

bool BowlingBallsController::CanFocus(const BowlingBallBase& ball) const {
    if (!ballsConfig) return false;
    const BallParameters* parameters = ballsConfig->GetBallParameters(ball.type);
    return parameters && parameters->canFocus;
}

bool BowlingBallsController::AccuracyTutorialPending() const {
    return tutorialProgressionService &&
           tutorialProgressionService->GetTutorialProgress(Services::TutorialProgressionService::AccuracyScenarioId);
}

void BowlingBallsController::ResetBalls() {
    const bool autoPickup = AutoPickup();
    for (std::size_t i = 0; i < bowlingBalls.size(); ++i) {
        const auto& ball = bowlingBalls[i];
        if (!ball) continue;
        glm::vec3 spot = arenaData.SelectedBallPosition;
        // Without auto pickup, ball i waits on choose spot i. With it, all balls lie on the
        // selected spot, which is why SetProperBallsActive has to follow the placing.
        if (!autoPickup) {
            if (i < arenaData.ChooseBallPositions.size())
                spot = arenaData.ChooseBallPositions[i];
            else
                Halvoran::Log::Error("The arena has no choose spot for ball " + std::to_string(i) +
                                     "; it waits on the selected spot.");
        }
        ball->ResetBallModel();
        ball->ResetState();
        // Only x and z come from the spot; the height is the ball's radius, so a ball of radius
        // 0.1 has its centre at y = 0.1. Writing the position after both resets makes the spot
        // final whatever they do to the transform.
        ball->GetTransform().SetPosition({spot.x, ball->GetRadius(), spot.z});
    }
    SetProperBallsActive();
}

// Compares list indices, so one ball at most stays visible, and an empty argument hides them all.
// The rotator is switched on for hidden balls too, ready for when they are shown.
void BowlingBallsController::ShowOnly(const ::Engine::Ref<BowlingBallBase>& shown) {
    for (const auto& ball : bowlingBalls) {
        if (!ball) continue;
        Show(ball, shown && ball->BallIndex() == shown->BallIndex());
        EnableAutoRotator(ball);
    }
}

void BowlingBallsController::SetProperBallsActive() {
    // The tie-breaker goes first and overrides auto pickup. It has no random fallback: without a
    // FAST ball, GetBall returns none and ShowOnly hides the whole list.
    if (IsTieBreakerRound()) {
        ShowOnly(GetBall(static_cast<int>(BowlingBallType::FAST)));
    } else if (AutoPickup()) {
        ShowOnly(GetBestBallForSituation(stateData ? stateData->lastThrowResult : ThrowResult::None));
    } else {
        SetAllBallsActive(true);
    }
}

void BowlingBallsController::SetAllBallsActive(bool active) {
    for (const auto& ball : bowlingBalls) Show(ball, active);
}

void BowlingBallsController::ResetBallOwner(int whoThrowsNow) {
    for (const auto& ball : bowlingBalls) {
        if (ball) ball->AdjustBallModelToPlayer(whoThrowsNow);
    }
}

void BowlingBallsController::StartBallChoosing(bool canEnableInput) {
    chosenBallIndex_ = -1;
    const bool autoPickup = AutoPickup();
    for (std::size_t i = 0; i < bowlingBalls.size(); ++i) {
        const auto& ball = bowlingBalls[i];
        if (!ball) continue;
        glm::vec3 target = arenaData.SelectedBallPosition;
        // With auto pickup the visibility is left alone, so the single ball picked by
        // SetProperBallsActive stays the only one shown while the hidden ones move along.
        if (!autoPickup) {
            if (i < arenaData.ChooseBallPositions.size())
                target = arenaData.ChooseBallPositions[i];
            else
                Halvoran::Log::Error("The arena has no choose spot for ball " + std::to_string(i) +
                                     "; it waits on the selected spot.");
            Show(ball, true);
        }
        // Two separate switches: the ball's input goes off here in any case and comes back through
        // ChooseBall once the chosen ball arrives, while the input component follows the argument.
        ball->EnableBallInput(false);
        ball->EnableBallInputComponent(canEnableInput);
        ball->TweenMoveWithRotation(target, arenaData.CamChosenBallTransitionTime, {}, true);
        if (ball->effectController) ball->effectController->SetAllEffectsActive(false);
    }
}

void BowlingBallsController::ChooseBall(int ballIndex, bool enableInput, bool noAnim) {
    chosenBallIndex_ = ballIndex;
    // The choice is recorded before any ball moves, so OnBallSelected listeners can already read
    // it. An index outside the list stores no ball here, and the loop then treats every ball as
    // not chosen.
    if (ballData) ballData->chosenBall = GetBallWithIndex(ballIndex);
    const float time = noAnim ? 0.0F : arenaData.CamChosenBallTransitionTime;
    const bool autoPickup = AutoPickup();
    // True only when someone other than Player throws outside a local match. Without state data it
    // is false, and a ball that can focus goes to the accuracy spot.
    const bool opponentAway = stateData && stateData->WhoThrowsNow != PlayerType::Player &&
                              stateData->gameMode != GameModeNames::LocalPVP;
    for (std::size_t i = 0; i < bowlingBalls.size(); ++i) {
        const auto ball = bowlingBalls[i];
        if (!ball) continue;
        ball->ResetState();
        if (static_cast<int>(i) == ballIndex) {
            if (autoPickup) Show(ball, true);
            // Set after ResetState, so the reset can't clear the mark again.
            ball->SetBallRollingToPos(true);
            // Input waits for the end of the move, so the ball can't be dragged on its way. The
            // ball is tested again because it may be gone by then.
            auto arrived = [ball, enableInput] {
                if (ball) ball->EnableBallInput(enableInput);
            };
            // The computer opponent's focus ball throws from the normal spot; both players of a
            // local match use the accuracy spot.
            if (!CanFocus(*ball) || opponentAway)
                ball->TweenMoveWithRotation(arenaData.SelectedBallPosition, time, arrived);
            else
                ball->TweenMoveWithRotationConstY(arenaData.SelectedBallPositionAccuracy, time, arrived);
            // Fires inside the loop: when ball 0 is chosen, listeners run before balls 1 and 2
            // have been switched off or sent away.
            OnBallSelected(ball);
        } else {
            ball->EnableBallInput(false);
            // With auto pickup the other balls share the selected spot, so they vanish at once
            // instead of rolling away.
            if (autoPickup) {
                Show(ball, false);
                continue;
            }
            const glm::vec3 from = ball->GetTransform().Position();
            // The ball keeps its x and moves along z only: from z = 2 with an offset of -3 it ends
            // at z = -1. It is hidden on completion, so the roll stays visible.
            const glm::vec3 back{from.x, ball->GetRadius(), from.z + arenaData.NotSelectedBallZOffset};
            ::Engine::Tweening::Move(::Engine::Ref<::Engine::Transform>::From(&ball->GetTransform()), back, time)
                .OnComplete([ball] { Show(ball, false); });
        }
    }
}

void BowlingBallsController::Throw(const ::Engine::Ref<::Engine::Spline>& spline, float power, float overPower) {
    // With nothing chosen, GetChosenBall logs an error and ball 0 is thrown. OnThrow comes after
    // the throw and fires even when the list is empty.
    if (const auto ball = GetChosenBall()) ball->Throw(spline, power, overPower);
    OnThrow();
}

void BowlingBallsController::DisableAllBalls() {
    for (const auto& ball : bowlingBalls) {
        if (!ball) continue;
        ball->EnableBallInputComponent(false);
        ball->EnableBallInput(false);
    }
}

::Engine::Ref<BowlingBallBase> BowlingBallsController::GetChosenBall() const {
    // The unset index -1 fails the first test, which also keeps a negative value out of the
    // unsigned cast.
    if (chosenBallIndex_ >= 0 && static_cast<std::size_t>(chosenBallIndex_) < bowlingBalls.size())
        return bowlingBalls[static_cast<std::size_t>(chosenBallIndex_)];
    Halvoran::Log::Error(WrongIndexMessage);
    return bowlingBalls.empty() ? ::Engine::Ref<BowlingBallBase>() : bowlingBalls.front();
}

::Engine::Ref<BowlingBallBase> BowlingBallsController::GetBall(int type) const {
    for (const auto& ball : bowlingBalls) {
        if (ball && static_cast<int>(ball->type) == type) return ball;
    }
    return {};
}

::Engine::Ref<BowlingBallBase> BowlingBallsController::GetBallWithIndex(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= bowlingBalls.size()) return {};
    return bowlingBalls[static_cast<std::size_t>(index)];
}

::Engine::Ref<BowlingBallBase> BowlingBallsController::GetRandomBall() const {
    if (bowlingBalls.empty()) return {};
    // Relies on the integer Range leaving out its upper bound: three balls need 0, 1 or 2, as 3
    // would lie past the end.
    return bowlingBalls[static_cast<std::size_t>(::Engine::Random::Range(0, static_cast<int>(bowlingBalls.size())))];
}

::Engine::Ref<BowlingBallBase> BowlingBallsController::GetBestBallForSituation(ThrowResult lastResult) const {
    // HEAVY stands for every result not handled below, None included.
    BowlingBallType suggested = BowlingBallType::HEAVY;
    // After a split, arena 3 suggests ACCURACY; arena 0 does so only if AccuracyTutorialPending is
    // false, and FAST otherwise.
    if (lastResult == ThrowResult::SPLIT)
        suggested = arenaData.ArenaNo <= 0 && AccuracyTutorialPending() ? BowlingBallType::FAST : BowlingBallType::ACCURACY;
    else if (lastResult == ThrowResult::JUST_HIT)
        suggested = BowlingBallType::FAST;
    // A suggested type that isn't in the list falls back to a random ball, so a missing type alone
    // never leaves the caller without one.
    if (auto ball = GetBall(static_cast<int>(suggested))) return ball;
    return GetRandomBall();
}

// Replaces the list without initialising the new balls, and leaves the chosen index as it was.
void BowlingBallsController::Fill(BallList balls) { bowlingBalls = std::move(balls); }

}  // namespace Game
