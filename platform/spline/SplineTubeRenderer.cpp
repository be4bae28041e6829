/*
 * Keeps the clip range and size of a tube and measures the stretch of spline it covers. Percents
 * pass through one check, so what CoveredLength hands to the spline is finite and within 0..1.
 */
#include "platform/spline/SplineTubeRenderer.h"

#include <algorithm>
#include <cmath>

#include "base/ExceptionTypes.h"
#include "platform/engine/GameObject.h"

namespace Engine {

namespace {

double ClipPercent(double percent, const char* name) {
    // std::clamp would let NaN through, so it is refused first.
    if (!std::isfinite(percent))
        throw Halvoran::ArgumentOutOfRangeException(name, "A clip percent must be a finite number.");
    return std::clamp(percent, 0.0, 1.0);
}

}  // namespace

void SplineTubeRenderer::Awake() {
    if (!spline_) spline_ = GetGameObject().GetComponent<Spline>();
}

void SplineTubeRenderer::SetClipFrom(double percent) { clipFrom_ = ClipPercent(percent, "percent"); }

void SplineTubeRenderer::SetClipTo(double percent) { clipTo_ = ClipPercent(percent, "percent"); }

void SplineTubeRenderer::SetClipRange(double from, double to) {
    // Both ends are checked before either is stored, so a bad `to` leaves the old range whole.
    const double checkedFrom = ClipPercent(from, "from");
    const double checkedTo = ClipPercent(to, "to");
    clipFrom_ = checkedFrom;
    clipTo_ = checkedTo;
}

double SplineTubeRenderer::CoveredLength() const {
    if (!spline_ || clipTo_ <= clipFrom_) return 0.0;
    return spline_->DistanceAt(clipTo_) - spline_->DistanceAt(clipFrom_);
}

void SplineTubeRenderer::SetSize(float size) {
    if (!std::isfinite(size) || size < 0.0f)
        throw Halvoran::ArgumentOutOfRangeException("size", "A tube's size must be 0 or more.");
    size_ = size;
}

}  // namespace Engine
