/*
 * Blends between two scales read from the data on each call and passes the result to the
 * controller. Reversed play mirrors the progress, so t = 0.25 writes the scale at 0.75.
 */
#include "ui/effects/ScaleEffector.h"

namespace Halvoran::Effects {

bool ScaleEffector::AssignData(std::shared_ptr<EffectorData> data) {
    data_ = AssignAs<Internal::ScaleEffectorData>(std::move(data), "ScaleEffectorData");
    return data_ != nullptr;
}

void ScaleEffector::ProcessPlayForward(float t, bool) { WriteAt(t); }

void ScaleEffector::ProcessPlayReversed(float t, bool) { WriteAt(1.0F - t); }

void ScaleEffector::Reset() {
    if (data_) Write(data_->ReflectedFrom());
}

void ScaleEffector::WriteAt(float t) {
    if (!data_) return;
    const glm::vec3 from = data_->ReflectedFrom();
    Write(from + (data_->ReflectedTo() - from) * t);
}

// Needs data_ set, which both callers check. Transform() comes first because it registers the
// effector, and the id is 0 until then.
void ScaleEffector::Write(const glm::vec3& scale) {
    Internal::TransformationsController& controller = Transform();
    if (data_->UseRelativeScale())
        controller.UpdateRelativeScale(TransformationId(), scale);
    else
        controller.SetAbsoluteScale(TransformationId(), scale);
}

}  // namespace Halvoran::Effects
