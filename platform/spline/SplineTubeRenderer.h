#pragma once

#include <utility>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/spline/Spline.h"

namespace Engine {

// Builds the tube drawn along a spline (the object's Renderer draws it). Headless no mesh is
// made; what is kept is what the tube would cover: the part of the spline between the clip
// percents, its width (a factor on the points' sizes) and its tint (a factor on their colours).
// Switching it off (SetEnabled) leaves the tube out, as the renderer's own switch does.
class SplineTubeRenderer final : public Behaviour {
public:
    SplineTubeRenderer() = default;

    // The spline it follows; the one on its own object when none is set by the time it awakes.
    const Ref<Spline>& GetSpline() const { return spline_; }
    void SetSpline(Ref<Spline> spline) { spline_ = std::move(spline); }

    // Both are limited to 0..1. The tube covers from ClipFrom up to ClipTo, and nothing while
    // ClipTo is not beyond ClipFrom.
    double ClipFrom() const { return clipFrom_; }
    void SetClipFrom(double percent);
    double ClipTo() const { return clipTo_; }
    void SetClipTo(double percent);
    void SetClipRange(double from, double to);
    // The length of spline the tube covers.
    double CoveredLength() const;

    float Size() const { return size_; }
    // 0 or more.
    void SetSize(float size);
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }

protected:
    void Awake() override;

private:
    Ref<Spline> spline_;
    double clipFrom_ = 0.0;
    double clipTo_ = 1.0;
    float size_ = 1.0f;
    Color color_ = Color::White();
};

}  // namespace Engine
