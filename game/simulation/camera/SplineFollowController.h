#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "base/Event.h"
#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"

namespace Game {

// Carries its object along the thrown ball's aiming path through a spline follower, and answers
// where the path is: its ends, a point along it, the sideways reach of its middle point and the
// direction it leaves in.
class SplineFollowController : public ::Engine::Behaviour {
public:
    using EndReachedCallback = std::function<void(double percent)>;

    ::Engine::Ref<::Engine::SplineFollower> follower;

    HALVORAN_FIELDS(SplineFollowController) { HALVORAN_FIELD(follower); }

    void Initialize() { ResetState(); }
    // Back to the path's start, not following.
    void ResetState();
    // Places the object at the spline's start and has it follow at the speed once enabled; the
    // callback hears the end of this path only (a new feed replaces it).
    void Feed(const ::Engine::Ref<::Engine::Spline>& spline, float followSpeed, EndReachedCallback onTrajectoryEndReached);
    void EnableFollowing(bool enabled);

    glm::vec3 GetInitialPointPosition() const { return GetPointPosition(0.0); }
    glm::vec3 GetEndPointPosition() const { return GetPointPosition(1.0); }
    glm::vec3 GetPointPosition(double pointPercent) const;
    double GetPercent() const;
    // The x at control point 1 less the x at control point 0.
    float GetMidPointPosDif() const;
    // The path's last hundredth seen from above, normalised; zero when it has no length there.
    glm::vec3 GetApproximateFinalDirection() const;

private:
    Halvoran::ScopedSubscription endReached_;
};

}  // namespace Game
