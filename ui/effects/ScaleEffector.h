#pragma once

#include <memory>

#include "ui/effects/EffectorDataTypes.h"
#include "ui/effects/TransformEffector.h"

namespace Halvoran::Effects {

// Scales its object, either as a multiplier of its own or as the object's base scale. The
// interpolation is unclamped, so a curve that overshoots overshoots the scale too.
class ScaleEffector final : public TransformEffector {
public:
    ScaleEffector() = default;

    bool AssignData(std::shared_ptr<EffectorData> data) override;
    void ProcessPlayForward(float t, bool isTransition) override;
    void ProcessPlayReversed(float t, bool isTransition) override;
    void Reset() override;

    const std::shared_ptr<Internal::ScaleEffectorData>& Data() const { return data_; }

private:
    void Write(const glm::vec3& scale);
    void WriteAt(float t);

    std::shared_ptr<Internal::ScaleEffectorData> data_;
};

}  // namespace Halvoran::Effects
