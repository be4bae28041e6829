/*
 * Turns progress into a rotation by walking a list of control points between the start and target
 * angles. AssignData and Reset build the list; each play call then finds the segment for its
 * progress, blends the two ends and hands the result to the transformations controller.
 */
#include "ui/effects/RotateEffector.h"

#include <algorithm>
#include <cmath>

namespace Halvoran::Effects {

bool RotateEffector::AssignData(std::shared_ptr<EffectorData> data) {
    data_ = AssignAs<Internal::RotateEffectorData>(std::move(data), "RotateEffectorData");
    if (!data_) return false;
    Recache();
    return true;
}

void RotateEffector::Recache() {
    controlPoints_.clear();
    // A definition without both angles fails when it is applied, on the effect's error path,
    // rather than while the effect creates its effectors.
    if (!data_ || data_->vectorValues.size() < 2) return;
    const glm::vec3 start = data_->StartRotation();
    const glm::vec3 target = data_->TargetRotation();
    const glm::vec3 span = glm::abs(target - start);
    // The axis that turns furthest sets the count, rounded down: 160 degrees gives 2 steps, with
    // points at 0, 80 and 160. Below 160 the loop adds nothing and just the two ends remain.
    const int steps = static_cast<int>(std::floor(std::max({span.x, span.y, span.z}) / LargestStepDegrees));
    controlPoints_.push_back(EulerRotation(start));
    for (int i = 1; i < steps; ++i)
        controlPoints_.push_back(EulerRotation(start + (target - start) * (static_cast<float>(i) / static_cast<float>(steps))));
    controlPoints_.push_back(EulerRotation(target));
}

void RotateEffector::ProcessPlayForward(float t, bool) { Write(t); }

void RotateEffector::ProcessPlayReversed(float t, bool) { Write(1.0F - t); }

void RotateEffector::Reset() { Recache(); }

void RotateEffector::Write(float t) {
    if (!data_) return;
    // The result is dropped; the call is made for the failure that Recache leaves to this moment.
    if (controlPoints_.size() < 2) (void)data_->TargetRotation();
    if (controlPoints_.size() < 2) return;
    const int last = static_cast<int>(controlPoints_.size()) - 1;
    const float u = t * static_cast<float>(last);
    // With 5 points and t = 0.6, u is 2.4: segment 2, 0.4 of the way. At t = 1 the cap picks
    // segment 3 with factor 1, so index + 1 stays inside the list.
    const int segment = std::max(0, std::min(last - 1, static_cast<int>(std::floor(u))));
    const auto index = static_cast<std::size_t>(segment);
    const glm::quat rotation =
        Lerp(controlPoints_[index], controlPoints_[index + 1], u - static_cast<float>(segment));
    Internal::TransformationsController& controller = Transform();
    controller.UpdateRotation(TransformationId(), rotation);
}

}  // namespace Halvoran::Effects
