#pragma once

#include <memory>
#include <vector>

#include "ui/effects/EffectorDataTypes.h"
#include "ui/effects/TransformEffector.h"

namespace Halvoran::Effects {

// Turns its object from one set of Euler angles to another. Turns of more than 80 degrees on an
// axis are cut into steps of at most 80, so that a full circle is not taken the short way.
class RotateEffector final : public TransformEffector {
public:
    static constexpr float LargestStepDegrees = 80.0F;

    RotateEffector() = default;

    bool AssignData(std::shared_ptr<EffectorData> data) override;
    void ProcessPlayForward(float t, bool isTransition) override;
    void ProcessPlayReversed(float t, bool isTransition) override;
    // Rebuilds the control points only; the rotation written stays.
    void Reset() override;

    void Recache();
    const std::vector<glm::quat>& ControlPoints() const { return controlPoints_; }
    const std::shared_ptr<Internal::RotateEffectorData>& Data() const { return data_; }

private:
    void Write(float t);

    std::shared_ptr<Internal::RotateEffectorData> data_;
    std::vector<glm::quat> controlPoints_;
};

}  // namespace Halvoran::Effects
