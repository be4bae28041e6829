#pragma once

#include <memory>

#include "ui/effects/EffectorDataTypes.h"
#include "ui/effects/TransformEffector.h"

namespace Halvoran::Effects {

// Shakes its object's position and rotation: the timeline is cut into octaves, each moving to a
// new random target whose size shrinks with the progress at which it was drawn, so the shake
// dies down towards the end. Draws come from the engine's random source, so a seeded run
// shakes the same way again.
class ShakeEffector final : public TransformEffector {
public:
    ShakeEffector() = default;

    bool AssignData(std::shared_ptr<EffectorData> data) override;
    void ProcessPlayForward(float t, bool isTransition) override;
    void ProcessPlayReversed(float t, bool isTransition) override;
    void Reset() override;

    const std::shared_ptr<Internal::ShakeEffectorData>& Data() const { return data_; }
    int CurrentOctave() const { return currentOctave_; }
    const glm::vec3& PositionTargetPoint() const { return positionTargetPoint_; }
    // The position offset written last.
    const glm::vec3& PositionOffset() const { return poisitionOffset_; }
    const glm::quat& RotationTarget() const { return rotationTarget_; }

private:
    void UpdateShake(float p, bool forward);
    void RecalculateShake(float p);
    void WriteRest();
    static float GetRandomSign();
    static float Wrap(float value);

    std::shared_ptr<Internal::ShakeEffectorData> data_;
    int currentOctave_ = 0;
    float currentOctaveProgress_ = 0.0F;
    glm::vec3 lastPositionOnSphere_{0.0F};
    glm::vec3 lastRotationSigns_{0.0F};
    glm::vec3 positionTargetPoint_{0.0F};
    glm::vec3 poisitionOffset_{0.0F};
    glm::vec3 positionOriginPoint_{0.0F};
    glm::quat rotationTarget_{1.0F, 0.0F, 0.0F, 0.0F};
    glm::quat rotationOrigin_{1.0F, 0.0F, 0.0F, 0.0F};
    glm::quat rotationOffset_{1.0F, 0.0F, 0.0F, 0.0F};
};

}  // namespace Halvoran::Effects
