/*
 * Turns the opponent's throw request into two events: a trajectory update, then the end of the
 * throw with its power and angle. Without a plan in GameplayStateData both come from random draws.
 * With one, DecideForcedThrow picks a shot, a Force method turns it into path points from the
 * PathStart snapshot, and ForcedThrow sends them. The turn state is reset last, whichever way was
 * taken.
 */
#include "game/match/ai/GameAiThrowBallReactSystem.h"

#include <utility>

#include "game/data/ai/AiConfigsProviderService.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/match/ai/AiBallTraits.h"
#include "game/match/ai/AiStateData.h"
#include "game/match/ai/AiLookups.h"
#include "game/match/ai/IAiDraws.h"
#include "game/simulation/ball/BallRotator.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "game/simulation/pins/PinBase.h"
#include "game/simulation/pins/PinsController.h"
#include "game/simulation/trajectory/IThrowAimSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace Game {

void GameAiThrowBallReactSystem::Initialize() {
    aiState_ = FromMatch<AiStateData>();
    stateData_ = FromMatch<GameplayStateData>();
    balls_ = FromMatch<BowlingBallsController>();
    pins_ = FromMatch<PinsController>();
    configs_ = FromMatch<GameplayConfigsProviderService>();
    aim_ = FromMatch<IThrowAimSource>();
    draws_ = FromMatch<IAiDraws>();
    aiConfig_ = AiConfigOf(Container(), Context());
    aiParams_ = AiVenueParams(Container(), Context());
}

void GameAiThrowBallReactSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty() || !aiState_ || !stateData_ || !draws_ || !aiConfig_) return;
    // The counters start at one and the plan's indices at zero: round 1, turn 2 is looked up as
    // (0, 1). The result goes unused when there is no plan.
    const AiThrowType kind = AiConfigsProviderService::GetAiThrowTypeForRound(
        stateData_->forcedAiThrows.get(), stateData_->CurrentOpponentRoundIndex - 1,
        stateData_->CurrentOpponentTurnIndex - 1);
    if (stateData_->forcedAiThrows)
        DecideForcedThrow(kind);
    else
        RandomThrow();
    // The same reset GameUpdateAiSystem makes on GameTurnEndedEvent, made here as soon as the
    // throw is raised.
    aiState_->ResetAiState();
}

void GameAiThrowBallReactSystem::DecideForcedThrow(AiThrowType kind) {
    // Positive while the human leads: 120 points against 95 give a gap of 25.
    const int gap = stateData_->GetPointsSum(PlayerType::Player, true) - stateData_->GetPointsSum(PlayerType::Opponent, true);
    switch (DecideAiShot(kind, gap, *aiConfig_, *draws_)) {
        case AiShot::Random: RandomThrow(); return;
        case AiShot::OnePin: ForceOne(); return;
        case AiShot::Side: ForceSide(); return;
        case AiShot::Miss: ForceMiss(); return;
    }
}

// Draws power, then precision, then angle. The order matters to a seeded match, which would play
// out differently if the draws were swapped.
void GameAiThrowBallReactSystem::RandomThrow() {
    const float power = draws_->Range(aiParams_.throwPowerFactorMinMax);
    const float precision = draws_->Range(aiParams_.throwPrecisionMinMax);
    const auto rotator = aim_ ? aim_->GetBallRotator() : ::Engine::Ref<BallRotator>();
    const bool aimedLeft = rotator && rotator->Rot().x < 0.0F;
    // The sign of the aim picks which half of the angle limits is used: with limits of (-4, 4), an
    // aim to negative x draws from 0 to 4 and any other from -4 to 0. A missing rotator counts as
    // not aimed left.
    const float angle = aimedLeft ? draws_->Range(0.0F, aiParams_.throwMinMaxAngle.y)
                                  : draws_->Range(aiParams_.throwMinMaxAngle.x, 0.0F);
    auto trajectory = std::make_shared<GameUpdateTrajectoryEvent>();
    trajectory->precisionFactor = precision;
    eventBus->Fire(trajectory);
    eventBus->Fire(std::make_shared<GameThrowEndedEvent>(power, angle, 0.0F));
}

// Gathers what the path builders need to know about the ball; without a chosen ball they get a
// default AiPathStart.
AiPathStart GameAiThrowBallReactSystem::PathStart() const {
    AiPathStart start;
    const auto ball = ChosenBallOf(balls_.get());
    if (!ball) return start;
    start.wanted = ball->WantedPos();
    // The physics body's x is preferred, with the ball object's own transform as the fallback when
    // there is no body.
    start.bodyX = (ball->rb ? ball->rb->GetTransform() : ball->GetTransform()).Position().x;
    const AiBallTraits traits = AiBallTraitsOf(ball.Get(), configs_.get());
    start.canFocus = traits.canFocus;
    start.canRotate = traits.canRotate;
    return start;
}

// Also the fallback of ForceOne, so it must end in a throw even without a pins controller: both
// sides then count as empty and the split point as 0.
void GameAiThrowBallReactSystem::ForceMiss() {
    const bool left = pins_ && pins_->AnyPinsOnLeftSide();
    const bool right = pins_ && pins_->AnyPinsOnRightSide();
    // True only for the second throw of a round whose last result was a split.
    const bool afterSplit = stateData_->CurrentOpponentTurnIndex == 2 && stateData_->lastThrowResult == ThrowResult::SPLIT;
    const AiPathStart start = PathStart();
    switch (DecideAiMiss(afterSplit, left, right, *aiConfig_, *draws_)) {
        case AiMiss::Split:
            ForcedThrow(AiSplitMissPath(start, pins_ ? pins_->GetMidSplitPinPoint() : 0.0F, *aiConfig_, *draws_));
            return;
        case AiMiss::Side: {
            float side = 1.0F;
            // Picks the side without pins: pins only on the right give -1, only on the left 1.
            // With pins on both a draw decides, 0.3 giving -1; with none the side stays 1.
            if (left && right)
                side = draws_->Value() < 0.5F ? -1.0F : 1.0F;
            else if (right)
                side = -1.0F;
            ForcedThrow(AiSidePath(start, side, *aiConfig_, *draws_));
            return;
        }
        case AiMiss::Channel: ForcedThrow(AiChannelMissPath(start, *aiConfig_, *draws_)); return;
    }
}

void GameAiThrowBallReactSystem::ForceOne() {
    const AiPathStart start = PathStart();
    ::Engine::Ref<PinBase> pin;
    // A ball that can rotate may go for a side pin on either side; any other is limited to the
    // side it already stands on, where an x of exactly 0 counts as the negative side.
    if (pins_) pin = start.canRotate ? pins_->GetSidePin() : pins_->TryGetSidePin(start.wanted.x > 0.0F);
    // No suitable pin is left, so the shot turns into a miss rather than leaving the turn without
    // a throw.
    if (!pin) {
        ForceMiss();
        return;
    }
    ForcedThrow(AiOnePinPath(start, pin->GetTransform().Position(), *aiConfig_, *draws_));
}

void GameAiThrowBallReactSystem::ForceSide() {
    const AiPathStart start = PathStart();
    // A ball that cannot rotate keeps to the side it stands on, with 0 counted as the negative
    // side as in ForceOne.
    float side = start.wanted.x <= 0.0F ? -1.0F : 1.0F;
    if (start.canRotate) {
        const bool left = pins_ && pins_->AnyPinsOnLeftSide();
        const bool right = pins_ && pins_->AnyPinsOnRightSide();
        // The reverse of ForceMiss: pins on one side only draw the shot toward them, so left alone
        // gives -1. When both sides or neither have pins, a draw decides.
        if (left != right)
            side = left ? -1.0F : 1.0F;
        else
            side = draws_->Value() < 0.5F ? -1.0F : 1.0F;
    }
    ForcedThrow(AiSidePath(start, side, *aiConfig_, *draws_));
}

// Sends a planned path with fixed precision and no angle, so the points alone give its shape; only
// the power is still random. That draw comes after those that built the points, an order a seeded
// match depends on.
void GameAiThrowBallReactSystem::ForcedThrow(std::vector<glm::vec3> points) {
    auto trajectory = std::make_shared<GameUpdateTrajectoryEvent>();
    trajectory->precisionFactor = 0.5F;
    trajectory->forcedThrow = true;
    trajectory->forcedPos = std::move(points);
    eventBus->Fire(trajectory);
    eventBus->Fire(std::make_shared<GameThrowEndedEvent>(draws_->Range(aiParams_.throwPowerFactorMinMax), 0.0F, 0.0F));
}

}  // namespace Game
