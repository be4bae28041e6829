#pragma once

#include <cstdint>

#include "base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplinePoint.h"

namespace Engine {

// Carries its object along a spline at a world speed (units per second of fixed-step time,
// measured along the curve). While it follows, is enabled and active, it moves at the start of
// every fixed step, before any FixedUpdate, so the step's code and the physics see where it is
// now. On reaching the spline's end it stops there and sends EndReached with its final percent
// once, at the end of that same fixed step: after the physics has stepped and reported its
// contacts, so a contact on the last stretch is heard before the end. Placing it again
// (SetPercent) makes it ready to reach the end once more and drops a notice not yet sent.
//
// Only the position of the object is set. Followers move in the order they were created, so a
// run never depends on addresses.
class SplineFollower final : public Behaviour {
public:
    // Where the end notices run among the hooks after a fixed step; the physics steps at 0.
    static constexpr int EndNoticeHookOrder = 1000;
    // Where the motion runs among the hooks before a fixed step.
    static constexpr int MoveHookOrder = 0;

    SplineFollower();
    ~SplineFollower() override;

    const Ref<Spline>& GetSpline() const { return spline_; }
    // Keeps the percent and makes the end reachable again; the object goes onto the new curve
    // with the next SetPercent or step. Feeding a new path is SetSpline, then SetPercent(0).
    void SetSpline(Ref<Spline> spline);

    float FollowSpeed() const { return followSpeed_; }
    // 0 or more.
    void SetFollowSpeed(float speed);

    bool IsFollowing() const { return following_; }
    void SetFollowing(bool following) { following_ = following; }

    double Percent() const { return percent_; }
    // Moves the object to that percent of its spline at once (when it has one) and makes the
    // end reachable again. Limited to 0..1.
    void SetPercent(double percent);
    // The curve at the current percent; the empty sample without a spline.
    SplineSample Result() const;

    Halvoran::Event<double>& EndReached() { return endReached_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct SplineFollowerLoop;

    // One fixed step's motion; true when it reached the end in this step.
    bool Move(double seconds);
    void Place();

    std::uint64_t order_;
    Ref<Spline> spline_;
    float followSpeed_ = 1.0f;
    bool following_ = false;
    double percent_ = 0.0;
    bool atEnd_ = false;
    // Counts placements, so a notice queued before the last one is dropped.
    std::uint64_t placement_ = 0;
    Halvoran::Event<double> endReached_;
};

}  // namespace Engine
