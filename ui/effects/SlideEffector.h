#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/engine/Rect.h"
#include "platform/ui/RectTransform.h"
#include "ui/effects/EffectorDataTypes.h"
#include "ui/effects/TransformEffector.h"

namespace Halvoran::Effects {

// Slides its object between its rest place and an away offset: a fixed offset, or, for a UI
// element sliding off screen, the place just beyond its canvas's edge in the slide direction.
// The away offset is found once, when the effector first runs while active.
class SlideEffector final : public TransformEffector {
public:
    SlideEffector() = default;

    bool AssignData(std::shared_ptr<EffectorData> data) override;
    void ProcessPlayForward(float t, bool isTransition) override;
    void ProcessPlayReversed(float t, bool isTransition) override;
    // Writes the away offset.
    void Reset() override;

    void Recalculate();
    bool IsCalculated() const { return isCalculated_; }
    const glm::vec3& OriginPosition() const { return originPosition_; }
    const std::shared_ptr<Internal::SlideEffectorData>& Data() const { return data_; }

    // Where a rectangle's side or corner in direction d lies, in its own local coordinates.
    static glm::vec3 GetCornerPosition(const ::Engine::UI::RectTransform& rect, const glm::vec3& d);
    static glm::vec3 GetEdgePosition(const ::Engine::UI::RectTransform& rect, const glm::vec3& d);

private:
    void Write(const glm::vec3& from, const glm::vec3& to, float t);
    void PlaceOffScreen(::Engine::UI::RectTransform& element);

    const glm::vec3 targetPosition_{0.0F};
    glm::vec3 originPosition_{0.0F};
    std::shared_ptr<Internal::SlideEffectorData> data_;
    bool isCalculated_ = false;
};

}  // namespace Halvoran::Effects
