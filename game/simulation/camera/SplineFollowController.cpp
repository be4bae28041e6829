/*
 * Feeds a path to a spline follower and reads geometry back from whatever spline that follower
 * holds. Feed sets up the run and EnableFollowing starts or pauses it. The position queries go
 * through GetPointPosition, so a missing follower or spline yields zeros instead of a failure.
 */
#include "game/simulation/camera/SplineFollowController.h"

#include <utility>

namespace Game {

namespace {

constexpr double FinalStretchStart = 0.99;
constexpr float NoDirectionLength = 1e-5F;

}  // namespace

void SplineFollowController::ResetState() {
    if (!follower) return;
    follower->SetPercent(0.0);
    follower->SetFollowing(false);
}

void SplineFollowController::Feed(const ::Engine::Ref<::Engine::Spline>& spline, float followSpeed,
                                  EndReachedCallback onTrajectoryEndReached) {
    if (!follower) return;
    follower->SetSpline(spline);
    follower->SetPercent(0.0);
    follower->SetFollowSpeed(followSpeed);
    endReached_ = follower->EndReached().Subscribe(std::move(onTrajectoryEndReached));
}

void SplineFollowController::EnableFollowing(bool enabled) {
    if (follower) follower->SetFollowing(enabled);
}

glm::vec3 SplineFollowController::GetPointPosition(double pointPercent) const {
    // A missing follower gives an empty reference, so the one test below covers both no follower
    // and no spline.
    const auto spline = follower ? follower->GetSpline() : ::Engine::Ref<::Engine::Spline>();
    return spline ? spline->EvaluatePosition(pointPercent) : glm::vec3(0.0F);
}

double SplineFollowController::GetPercent() const { return follower ? follower->Percent() : 0.0; }

float SplineFollowController::GetMidPointPosDif() const {
    const auto spline = follower ? follower->GetSpline() : ::Engine::Ref<::Engine::Spline>();
    if (!spline) return 0.0F;
    return spline->EvaluatePosition(spline->PointPercent(1)).x - spline->EvaluatePosition(spline->PointPercent(0)).x;
}

glm::vec3 SplineFollowController::GetApproximateFinalDirection() const {
    glm::vec3 direction = GetPointPosition(1.0) - GetPointPosition(FinalStretchStart);
    // Height is dropped before measuring, so a steep end does not shorten the result: a difference
    // of (0.03, -0.5, 0.04) becomes (0.03, 0, 0.04), length 0.05, and returns (0.6, 0, 0.8).
    direction.y = 0.0F;
    const float length = glm::length(direction);
    return length > NoDirectionLength ? direction / length : glm::vec3(0.0F);
}

}  // namespace Game
